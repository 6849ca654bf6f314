// The signals a run handles. The break key is caught from the start of the
// console. The others only while the run's mode lasts: from the start when
// the console is a terminal (whose settings must be given back on any end),
// else from the first wait for a key (which they must wake). A run without a
// terminal that asks for nothing (a jump given its area, in a script) keeps
// the actions it was handed: a signal's default action leaves nothing to
// put back. A handler only notes what came, and gives the terminal back
// where it must be given back at once; the console hands what was noted up
// to the run like any failure.
#pragma once

#include <signal.h>

namespace zarn {

/// Catches the break key (SIGINT) as a flag for the next console
/// operation, and unblocks it whatever mask was inherited: from the start
/// of the console, since the break key ends the run at any read or write,
/// a jump given its area too. Keeps the action and mask it replaces, for
/// PutSignalsBack. Does nothing while it is installed.
void InstallBreakHandler();

/// The break key as above, and every other signal whose default action
/// ends the process, which gives the terminal back at once: SIGTERM, SIGHUP and the like (SIGQUIT,
/// SIGUSR1, SIGALRM, SIGXFSZ, the real-time signals, ...) are noted as the
/// signal that ends the run; a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
/// SIGTRAP, SIGABRT) ends it there and then by the same signal. A signal
/// handed down ignored stays ignored, but for SIGTERM and SIGHUP. Unblocks
/// the break key, SIGTERM, SIGHUP and the job control signals, whatever
/// mask was inherited. Keeps every action and the mask it replaces, for
/// PutSignalsBack. Does nothing while they are installed.
void InstallSignalHandlers();

/// Gives the terminal back over a stop (SIGTSTP, SIGTTIN, SIGTTOU) and
/// takes it again on SIGCONT: only for a run that holds a terminal. After
/// InstallSignalHandlers.
void InstallStopHandlers();

/// Leaving the run's mode, the terminal given back: puts back the mask the
/// program was handed, and the action of each signal handed down ignored
/// that the run took all the same. Every other handler stays, since with
/// the terminal given back it does what the default it replaced does. What
/// a handler noted stays noted (BreakRaised, EndingSignal).
void PutSignalsBack();

/// A closed output is a failed write to report, not a silent death: from
/// the start of the console to the end of the run.
void IgnoreBrokenPipe();

/// Whether the break key has been pressed.
bool BreakRaised();

/// The signal that ends the run (SIGTERM, SIGHUP), or 0.
int EndingSignal();

/// Blocks `sig` and returns the mask from before, for SetMask.
sigset_t HoldSignal(int sig);
/// Blocks the break key and every signal that ends the run (those noted by
/// EndingSignal), and returns the mask from before, for SetMask.
sigset_t HoldEndingSignals();
void SetMask(const sigset_t& mask);

/// Takes `sig` as if it had no handler, even from inside its own handler,
/// where it is held back, and whatever mask or disposition was inherited.
/// Returns if that action lets the process go on.
void TakeAsDefault(int sig);

}  // namespace zarn
