#include "platform/linux/signals.h"

#include <cerrno>
#include <initializer_list>

#include "platform/linux/terminal.h"

namespace zarn {
namespace {

// What a handler notes for the run to see at its next step: the one state
// here that a handler writes, hence plain flags, as async-signal-safe as a
// flag can be.
volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_ending = 0;

constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Signals besides SIGTERM and SIGHUP whose default action ends the process
// (the real-time ones too, below). Each is handled as those two are: the
// terminal is given back at once, and the run ends by the signal at its
// next step, recording nothing.
constexpr int kEndingSignals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM,
                                  SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,     SIGPWR,
                                  SIGSYS,  SIGSTKFLT};

// Signals the processor raises for a fault in the program itself (or that
// abort raises): the run cannot go on to its next step.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

// What the run's handlers stand in for while the terminal is in the run's
// mode: each signal's action from before (a fault meets its own again), and
// the mask the run was handed. Written only with every handler out of the
// way; a handler only reads it.
struct Handed {
  bool break_installed = false;
  bool installed = false;
  sigset_t ignored;  // taken though handed down ignored: put back at the end
  struct sigaction action[NSIG];
  sigset_t mask;
};
Handed g_handed;

void OnBreak(int) { g_break = 1; }

// The terminal cannot wait for the run to notice: whoever sent the signal
// may end the process group next.
void OnEnd(int sig) {
  ReleaseTerminal();
  if (g_ending == 0) g_ending = sig;
}

// A fault: the terminal goes back to how the user had it, then the process
// ends as it would have. A fault the processor raised happens again on the
// return, and meets what handled it before (its default, or a sanitizer's
// report); one sent from outside is taken as if there were no handler.
void OnFault(int sig, siginfo_t* info, void*) {
  ReleaseTerminal();
  if (info != nullptr && info->si_code > 0 && sig != SIGABRT) {
    sigaction(sig, &g_handed.action[sig], nullptr);
    return;
  }
  TakeAsDefault(sig);
}

// The run's action for `handler`.
struct sigaction RunAction(void (*handler)(int), int flags) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  // No terminal change inside a handler is cut short by another.
  for (int s : kStopSignals) sigaddset(&sa.sa_mask, s);
  sigaddset(&sa.sa_mask, SIGCONT);
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  return sa;
}

// Sets the run's handler for `sig` again (a stop handler after its stop).
void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa = RunAction(handler, flags);
  sigaction(sig, &sa, nullptr);
}

// A stop from outside (Ctrl-Z is an ordinary key in the run's mode): the
// terminal goes back to how the user had it, then the process stops as it
// would have without a handler. On the way on, the run takes the terminal
// again (if it is in the foreground) and carries on where it was.
void OnStop(int sig) {
  int saved_errno = errno;
  GiveTerminalBack();
  // Stops here. An orphaned process group is not stopped by these signals:
  // then the run simply goes on.
  TakeAsDefault(sig);
  HoldSignal(sig);
  Install(sig, OnStop, SA_RESTART);
  TakeTerminal();
  errno = saved_errno;
}

// After a stop the handler above takes the terminal back itself; this
// covers SIGSTOP, which cannot be caught, and a shell that set its own
// settings while the run was stopped.
void OnContinue(int) { TakeTerminal(); }

struct sigaction FaultAction() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_sigaction = OnFault;
  sa.sa_flags = SA_SIGINFO;
  return sa;
}

// Sets `sa` for `sig` and keeps, in the same call, the action it replaces.
// A signal handed down ignored stays ignored (a parent made the process
// deaf to it) unless `even_if_ignored`: SIGTERM, SIGHUP, the break key and
// the stops, which the run must see however they were handed down. Those
// are the actions PutSignalsBack puts back.
void Take(int sig, const struct sigaction& sa, bool even_if_ignored) {
  struct sigaction& handed = g_handed.action[sig];
  if (sigaction(sig, &sa, &handed) != 0) return;  // one the C library keeps for itself
  if (handed.sa_handler != SIG_IGN) return;
  if (even_if_ignored) {
    sigaddset(&g_handed.ignored, sig);
  } else {
    sigaction(sig, &handed, nullptr);
  }
}

}  // namespace

sigset_t HoldSignal(int sig) {
  sigset_t hold, before;
  sigemptyset(&hold);
  sigaddset(&hold, sig);
  sigprocmask(SIG_BLOCK, &hold, &before);
  return before;
}

sigset_t HoldEndingSignals() {
  sigset_t hold, before;
  sigemptyset(&hold);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&hold, sig);
  for (int sig : kEndingSignals) sigaddset(&hold, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&hold, sig);
  sigprocmask(SIG_BLOCK, &hold, &before);
  return before;
}

void SetMask(const sigset_t& mask) { sigprocmask(SIG_SETMASK, &mask, nullptr); }

void TakeAsDefault(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void InstallBreakHandler() {
  if (g_handed.break_installed) return;
  g_handed.break_installed = true;
  sigemptyset(&g_handed.ignored);
  // SA_RESTART: the break is taken at the next read or write, so nothing
  // in between need see it. ppoll, where a read waits, wakes up all the
  // same.
  Take(SIGINT, RunAction(OnBreak, SA_RESTART), /*even_if_ignored=*/true);
  // Whatever mask the program inherits, the break key must get through: a
  // parent or a shell function may have held SIGINT back. The mask from
  // before is what PutSignalsBack puts back.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigprocmask(SIG_UNBLOCK, &set, &g_handed.mask);
}

void InstallSignalHandlers() {
  if (g_handed.installed) return;
  g_handed.installed = true;
  InstallBreakHandler();
  // Held while the handlers go in, so that one handed down ignored and
  // put back to ignored at once is never met by the run's handler.
  const sigset_t before = HoldEndingSignals();
  // A hang-up or a termination ends the run however it was handed down;
  // the others only where the parent left them to their default.
  const struct sigaction end = RunAction(OnEnd, 0);
  for (int sig : {SIGTERM, SIGHUP}) Take(sig, end, /*even_if_ignored=*/true);
  for (int sig : kEndingSignals) Take(sig, end, false);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Take(sig, end, false);
  for (int sig : kFaultSignals) Take(sig, FaultAction(), false);
  // Whatever mask the program inherits, the break key and the signals it
  // handles must get through: a parent or a shell function may have held
  // them back.
  sigset_t run_mask = before;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) {
    sigdelset(&run_mask, sig);
  }
  SetMask(run_mask);
}

void IgnoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

void InstallStopHandlers() {
  const struct sigaction stop = RunAction(OnStop, SA_RESTART);
  for (int sig : kStopSignals) Take(sig, stop, /*even_if_ignored=*/true);
  Take(SIGCONT, RunAction(OnContinue, SA_RESTART), /*even_if_ignored=*/true);
}

void PutSignalsBack() {
  if (!g_handed.installed && !g_handed.break_installed) return;
  // Only what would now act otherwise goes back. A program starts with each
  // signal at its default or ignored; with the terminal given back, each
  // handler in place for one handed down at its default does what the
  // default does (a stop stops, a fault ends the process by it, an ending
  // signal ends the run by it at its last step), so putting some sixty
  // actions back one call each, just before the process ends, would change
  // nothing. One handed down ignored is ignored again, and the mask is the
  // one the program was handed.
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sigismember(&g_handed.ignored, sig) == 1) sigaction(sig, &g_handed.action[sig], nullptr);
  }
  SetMask(g_handed.mask);
  g_handed.installed = false;
  g_handed.break_installed = false;
}

bool BreakRaised() { return g_break != 0; }

int EndingSignal() { return g_ending; }

}  // namespace zarn
