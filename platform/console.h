// The screen and keyboard, and standard output for the run's last words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// Binds the console before anything is written.
void StartConsole();

/// What stopped the console, if anything: a failed write (kWrite) or read
/// (kRead), the break key (kBreak; "^C" and a line end are then on the
/// screen), the terminal gone (kHangUp), a signal from outside that ends
/// the run (kEnded), or memory that ran out (kOutOfMemory, MemoryRanOut in
/// platform/memory.h). The first of these stays, and every console operation
/// after it does nothing (GetLine gives an empty line), so the caller tests
/// it once a line or a step is done, as a DOS program tested its I/O result.
const IoError& ConsoleStatus();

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
/// the whole line; Enter is echoed as a line end. The first wait for a
/// key puts the terminal in the run's mode (a run that never asks leaves
/// it as it was). What was learnt of the disk before the wait is the
/// caller's to forget (ForgetLookups, platform/lookups.h).
std::string GetLine();

inline constexpr std::size_t kLineMax = 126;

/// Puts out screen text still held back, ignoring failure: for the last
/// words of a run that is ending anyway. Nothing once the terminal is gone
/// or a signal ends the run.
void FlushScreen();

/// Writes `text` to standard output, which may lead elsewhere than the
/// screen; false when it could not be written.
bool WriteOutput(std::string_view text);

}  // namespace zarn
