// The screen and keyboard: the controlling terminal, or standard output and
// standard input when there is none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// What ends a run from inside the console. The console hands each over
/// and never returns from it; the caller decides what the end looks like.
struct ConsoleEnds {
  /// A write to the screen or a read from the keyboard failed (kWrite or
  /// kRead), after the screen text so far has been put out.
  void (*failed)(const IoError& error);
  /// The break key was pressed; "^C" and a line end are on the screen.
  void (*broke)();
};

/// Binds the console before anything is written: the terminal in the run's
/// mode, or the plain streams.
void StartConsole(ConsoleEnds ends);

/// Writes `text` at the cursor, with leading spaces up to `width`.
void PutText(std::string_view text, std::size_t width = 0);

/// Column 1 of the next row.
void NewLine();

/// Blank screen, cursor at column 1 of row 1.
void ClearScreen();

int CursorColumn();
int CursorRow();

/// Moves the cursor; a place off the screen leaves it where it is.
void MoveCursor(int column, int row);

/// One typed line, echoed at the cursor, at most 126 characters, without
/// its line end. Backspace and Ctrl-S erase one character, Esc and Ctrl-A
/// the whole line; Enter is echoed as a line end.
std::string GetLine();

inline constexpr std::size_t kLineMax = 126;

/// Puts out screen text still held back, ignoring failure: for the last
/// words of a run that is ending anyway.
void FlushScreen();

}  // namespace zarn
