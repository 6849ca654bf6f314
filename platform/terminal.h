// The controlling terminal, held in the mode the run needs, and given back
// as it was found on every way out.
#pragma once

#include <string_view>

namespace zarn {

/// Opens /dev/tty, keeps its settings and switches it to the run's mode:
/// no echo, no line buffering, Ctrl-C the only signal key, no flow control.
/// Returns false when the process has no controlling terminal.
bool OpenTerminal();

/// The terminal's descriptor, or -1 without one.
int TerminalFd();

/// The terminal's height in rows (25 when it does not say).
int TerminalHeight();

/// Puts the terminal's settings back. Safe to call more than once, and from
/// a signal handler.
void RestoreTerminal();

/// Catches the break key (SIGINT) as a flag for the next console operation,
/// and restores the terminal before SIGTERM or SIGHUP end the process.
void InstallSignalHandlers();

/// Whether the break key has been pressed since the run started.
bool BreakPending();

/// One byte from `fd`, waiting at most `wait_ms` (negative: for ever).
/// Returns the byte, kNoByte, or kInputEnd at the end of input or on a read
/// error. A break during the wait arrives as the Ctrl-C byte.
int ReadByte(int fd, int wait_ms);

/// Writes all of `bytes`; false on failure.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace zarn
