// The screen and keyboard: the controlling terminal, or standard output and
// standard input when there is none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn {

/// Binds the console before anything is written: the terminal in the run's
/// mode, or the plain streams.
void StartConsole();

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
