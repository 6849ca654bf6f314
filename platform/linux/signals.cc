#include "platform/linux/signals.h"

#include <cerrno>
#include <initializer_list>

#include "platform/linux/terminal.h"

namespace zarn {
namespace {

volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_ending = 0;

constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void OnBreak(int) { g_break = 1; }

// The terminal cannot wait for the run to notice: whoever sent the signal
// may end the process group next.
void OnEnd(int sig) {
  RestoreTerminal();
  if (g_ending == 0) g_ending = sig;
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  // No terminal change inside a handler is cut short by another.
  for (int s : kStopSignals) sigaddset(&sa.sa_mask, s);
  sigaddset(&sa.sa_mask, SIGCONT);
  sa.sa_handler = handler;
  sa.sa_flags = flags;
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

void Unblock(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : signals) sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

sigset_t HoldSignal(int sig) {
  sigset_t hold, before;
  sigemptyset(&hold);
  sigaddset(&hold, sig);
  sigprocmask(SIG_BLOCK, &hold, &before);
  return before;
}

void SetMask(const sigset_t& mask) { sigprocmask(SIG_SETMASK, &mask, nullptr); }

void TakeAsDefault(int sig) {
  signal(sig, SIG_DFL);
  Unblock({sig});
  raise(sig);
}

void InstallSignalHandlers() {
  // SA_RESTART: the break is taken at the next read or write, so nothing
  // in between need see it. ppoll, where a read waits, wakes up all the
  // same.
  Install(SIGINT, OnBreak, SA_RESTART);
  Install(SIGTERM, OnEnd, 0);
  Install(SIGHUP, OnEnd, 0);
  // Whatever mask the program inherits, the break key and the signals it
  // handles must get through: a parent or a shell function may have held
  // SIGINT back.
  Unblock({SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT});
  // A closed output is a failed write to report, not a silent death.
  signal(SIGPIPE, SIG_IGN);
}

void InstallStopHandlers() {
  for (int sig : kStopSignals) Install(sig, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
}

bool BreakRaised() { return g_break != 0; }

int EndingSignal() { return g_ending; }

}  // namespace zarn
