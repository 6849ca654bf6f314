// The controlling terminal, held in the mode the run needs, and given back
// as it was found on every way out.
#pragma once

namespace zarn {

/// Opens /dev/tty and keeps its settings, changing nothing yet. Returns
/// false when the process has no controlling terminal.
bool OpenTerminal();

/// The run's mode (from the console's start on a terminal, else from the
/// first wait for a key): installs the signal handlers, and puts the
/// terminal (if there is one) in the run's settings: no echo, no line
/// buffering, Ctrl-C the only signal key, no flow control. Does nothing the
/// second time.
void EnterRunMode();

/// The terminal's descriptor, or -1 without one.
int TerminalFd();

/// The terminal's height in rows (25 when it does not say).
int TerminalHeight();

/// Ends the run's mode: puts the terminal's settings back for good, then
/// the signal actions and mask from before it. Safe to call more than once.
void RestoreTerminal();

/// Puts the terminal's settings back for good, and no more: safe in a
/// signal handler.
void ReleaseTerminal();

/// The settings from before the run, for a while (a stop), and the run's
/// own again when it wants them and is in the foreground. Safe in a signal
/// handler.
void GiveTerminalBack();
void TakeTerminal();

/// Whether the break key has been pressed and is next in line: keys typed
/// before it and still waiting on the terminal come first.
bool BreakPending();

/// Whether the terminal has gone away: a read found its end, or a read or
/// write failed with EIO.
bool TerminalGone();

/// Notes that a write to the terminal failed with EIO: it has gone away.
void NoteTerminalGone();

/// One byte from `fd`, waiting at most `wait_ms` (negative: for ever).
/// Returns the byte, kNoByte, or kInputEnd at the end of input, on a read
/// error, on a signal that ends the run, or when the terminal has gone away
/// (TerminalGone). A break arrives as the Ctrl-C byte, after the keys typed
/// before it.
int ReadByte(int fd, int wait_ms);

}  // namespace zarn
