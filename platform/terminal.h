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

/// Puts the terminal's settings back for good. Safe to call more than once,
/// and from a signal handler.
void RestoreTerminal();

/// The terminal has gone away: restores what can be restored and ends the
/// process by SIGHUP, as the hang-up signal itself would.
[[noreturn]] void HangUp();

/// Catches the break key (SIGINT) as a flag for the next console operation,
/// restores the terminal before SIGTERM or SIGHUP end the process, gives the
/// terminal back over a stop (SIGTSTP, SIGTTIN, SIGTTOU) and takes it again
/// on SIGCONT. Unblocks these signals, whatever mask was inherited.
void InstallSignalHandlers();

/// Whether the break key has been pressed and is next in line: keys typed
/// before it and still waiting on the terminal come first.
bool BreakPending();

/// One byte from `fd`, waiting at most `wait_ms` (negative: for ever).
/// Returns the byte, kNoByte, or kInputEnd at the end of input or on a read
/// error. A break arrives as the Ctrl-C byte, after the keys typed before
/// it. On the terminal, the end of input or EIO is a hang-up (HangUp).
int ReadByte(int fd, int wait_ms);

/// Writes all of `bytes`; false on failure. EIO on the terminal is a
/// hang-up (HangUp).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace zarn
