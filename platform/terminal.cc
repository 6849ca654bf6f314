#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/keys.h"
#include "platform/retry.h"

namespace zarn {
namespace {

int g_tty = -1;
termios g_saved;
termios g_run;
// The run wants its own settings on the terminal (from the open to the
// final restore), and whether the terminal holds them right now: a stop
// gives the terminal back for a while, a run in the background never takes
// it until it is brought to the foreground.
volatile sig_atomic_t g_wanted = 0;
volatile sig_atomic_t g_changed = 0;
volatile sig_atomic_t g_break = 0;

constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void OnBreak(int) { g_break = 1; }

// tcsetattr waits for the output to drain, and a signal may cut that wait.
int SetAttr(const termios& settings) {
  return RetryInterrupted([&] { return tcsetattr(g_tty, TCSADRAIN, &settings); });
}

// Puts the run's settings on the terminal when the run wants them and is in
// the foreground. From the background the change would only stop the
// process (SIGTTOU); it is made when the run comes to the foreground.
// Safe in a signal handler.
void TakeTerminal() {
  if (!g_wanted || g_changed || g_tty < 0) return;
  int saved_errno = errno;
  sigset_t hold, before;
  sigemptyset(&hold);
  sigaddset(&hold, SIGTTOU);
  sigprocmask(SIG_BLOCK, &hold, &before);
  if (tcgetpgrp(g_tty) == getpgrp() && SetAttr(g_run) == 0) g_changed = 1;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = saved_errno;
}

// The settings from before the run, for a while or for good.
void GiveTerminalBack() {
  if (g_changed) {
    int saved_errno = errno;
    SetAttr(g_saved);
    g_changed = 0;
    errno = saved_errno;
  }
}

// Takes `sig` as if it had no handler, even from inside its own handler,
// where it is held back. Returns if that action lets the process go on.
void TakeAsDefault(int sig) {
  signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
}

// Ends the process by `sig` as if it had no handler.
[[noreturn]] void DieBy(int sig) {
  TakeAsDefault(sig);
  _exit(128 + sig);  // the signal was held back after all
}

void OnEnd(int sig) {
  RestoreTerminal();
  DieBy(sig);
}

void Install(int sig, void (*handler)(int), int flags);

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
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_BLOCK, &only, nullptr);
  Install(sig, OnStop, SA_RESTART);
  TakeTerminal();
  errno = saved_errno;
}

// After a stop the handler above takes the terminal back itself; this
// covers SIGSTOP, which cannot be caught, and a shell that set its own
// settings while the run was stopped.
void OnContinue(int) { TakeTerminal(); }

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

// Bytes waiting to be read from `fd`.
int Queued(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

}  // namespace

bool OpenTerminal() {
  g_tty = RetryInterrupted([] { return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); });
  if (g_tty < 0) return false;
  if (tcgetattr(g_tty, &g_saved) != 0) {
    close(g_tty);
    g_tty = -1;
    return false;
  }
  termios run = g_saved;
  run.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  run.c_cflag |= CS8;
  // ISIG stays on for Ctrl-C alone, so a break also interrupts a wait in a
  // read; Ctrl-\ and Ctrl-Z become ordinary keys. NOFLSH keeps the keys
  // typed before the break, and the screen text already written.
  run.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  run.c_lflag |= ISIG | NOFLSH;
  run.c_cc[VINTR] = 3;
  run.c_cc[VQUIT] = _POSIX_VDISABLE;
  run.c_cc[VSUSP] = _POSIX_VDISABLE;
  run.c_cc[VMIN] = 1;
  run.c_cc[VTIME] = 0;
  g_run = run;
  // Only a run that holds a terminal has settings to give back on a stop;
  // without one the stop signals keep their own way.
  for (int sig : kStopSignals) Install(sig, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  g_wanted = 1;
  TakeTerminal();
  return true;
}

int TerminalFd() { return g_tty; }

int TerminalHeight() {
  winsize ws{};
  if (g_tty >= 0 && ioctl(g_tty, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) {
    return ws.ws_row;
  }
  return 25;
}

void RestoreTerminal() {
  g_wanted = 0;
  GiveTerminalBack();
}

void HangUp() {
  RestoreTerminal();
  DieBy(SIGHUP);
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
  sigset_t handled;
  sigemptyset(&handled);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT})
    sigaddset(&handled, sig);
  sigprocmask(SIG_UNBLOCK, &handled, nullptr);
  // A closed output is a failed write to report, not a silent death.
  signal(SIGPIPE, SIG_IGN);
}

bool BreakPending() {
  // Keys typed before the break are still waiting on the terminal: they
  // are taken first, and the break after them, as DOS took keys in order.
  return g_break != 0 && (g_tty < 0 || Queued(g_tty) == 0);
}

int ReadByte(int fd, int wait_ms) {
  // SIGINT is held back from the look at the flag until the wait, which
  // lets it in: a break landing between the two would otherwise run its
  // handler before the wait began and leave the wait to a key that may
  // never come.
  sigset_t hold, before;
  sigemptyset(&hold);
  sigaddset(&hold, SIGINT);
  sigprocmask(SIG_BLOCK, &hold, &before);
  sigset_t waiting = before;
  sigdelset(&waiting, SIGINT);
  const timespec wait{wait_ms / 1000, (wait_ms % 1000) * 1000000L};
  const bool terminal = fd == g_tty;
  int result;
  for (;;) {
    // A stop may have ended with the run in the background, or another
    // program may have had the terminal meanwhile.
    if (terminal) TakeTerminal();
    // A run in the background that wants a key stops, as a read from the
    // background would make it, until it is brought to the foreground.
    if (terminal && g_wanted && !g_changed && tcgetpgrp(fd) > 0 && tcgetpgrp(fd) != getpgrp()) {
      raise(SIGTTIN);
      TakeTerminal();
    }
    if (g_break && (!terminal || Queued(fd) == 0)) {
      result = 3;
      break;
    }
    pollfd p{fd, POLLIN, 0};
    int n = g_break ? 1 : ppoll(&p, 1, wait_ms >= 0 ? &wait : nullptr, &waiting);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      result = kNoByte;
      break;
    }
    unsigned char byte;
    ssize_t got = n > 0 ? read(fd, &byte, 1) : -1;
    if (got == 1) {
      result = byte;
      break;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // On the terminal, the end of input or EIO means it has gone away: a
    // hang-up, however it reached the program first.
    if (terminal && (got == 0 || errno == EIO)) HangUp();
    result = kInputEnd;
    break;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return result;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EIO && fd == g_tty && g_tty >= 0) HangUp();
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace zarn
