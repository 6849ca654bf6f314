#include "platform/linux/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/keys.h"
#include "platform/linux/retry.h"
#include "platform/linux/signals.h"

namespace zarn {
namespace {

// The controlling terminal as the run holds it: the one instance, since the
// process has one controlling terminal. The signal handlers read it and
// give the terminal back: `fd`, `saved` and `run` are set before any
// handler is installed, and the two flags a handler changes are
// sig_atomic_t.
struct Terminal {
  int fd = -1;
  termios saved;  // as the run found it
  termios run;    // the run's mode
  // The run wants its own settings on the terminal (from the first wait for
  // a key to the final restore), and whether the terminal holds them right
  // now: a stop gives the terminal back for a while, a run in the
  // background never takes it until it is brought to the foreground.
  volatile sig_atomic_t wanted = 0;
  volatile sig_atomic_t changed = 0;
  bool gone = false;      // a read found its end, or EIO
  bool in_mode = false;   // the run's mode has begun and not yet ended
};
Terminal g_terminal;

// tcsetattr waits for the output to drain, and a signal may cut that wait.
int SetAttr(const termios& settings) {
  return RetryInterrupted([&] { return tcsetattr(g_terminal.fd, TCSADRAIN, &settings); });
}

// Bytes waiting to be read from `fd`.
int Queued(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

}  // namespace

// Puts the run's settings on the terminal when the run wants them and is in
// the foreground. From the background the change would only stop the
// process (SIGTTOU); it is made when the run comes to the foreground.
void TakeTerminal() {
  Terminal& t = g_terminal;
  if (!t.wanted || t.changed || t.fd < 0) return;
  int saved_errno = errno;
  sigset_t before = HoldSignal(SIGTTOU);
  if (tcgetpgrp(t.fd) == getpgrp() && SetAttr(t.run) == 0) t.changed = 1;
  SetMask(before);
  errno = saved_errno;
}

void GiveTerminalBack() {
  Terminal& t = g_terminal;
  if (t.changed) {
    int saved_errno = errno;
    SetAttr(t.saved);
    t.changed = 0;
    errno = saved_errno;
  }
}

bool OpenTerminal() {
  Terminal& t = g_terminal;
  t.fd = RetryInterrupted([] { return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); });
  if (t.fd < 0) return false;
  if (tcgetattr(t.fd, &t.saved) != 0) {
    close(t.fd);
    t.fd = -1;
    return false;
  }
  termios run = t.saved;
  run.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  run.c_cflag |= CS8;
  // ISIG stays on for Ctrl-C alone, so a break also interrupts a wait in a
  // read, and is seen at the next write while the run works; Ctrl-\ and
  // Ctrl-Z become ordinary keys. NOFLSH keeps the keys typed before the
  // break, and the screen text already written.
  run.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  run.c_lflag |= ISIG | NOFLSH;
  run.c_cc[VINTR] = 3;
  run.c_cc[VQUIT] = _POSIX_VDISABLE;
  run.c_cc[VSUSP] = _POSIX_VDISABLE;
  run.c_cc[VMIN] = 1;
  run.c_cc[VTIME] = 0;
  t.run = run;
  return true;
}

void EnterRunMode() {
  Terminal& t = g_terminal;
  if (t.in_mode) return;
  t.in_mode = true;
  InstallSignalHandlers();
  // Only a run that holds a terminal has settings to give back on a stop;
  // without one the stop signals keep their own way.
  if (t.fd < 0) return;
  InstallStopHandlers();
  // A signal that ends the run and lands while the terminal is taken must
  // find it taken, or its handler's give-back would come first; one that
  // came before leaves it alone.
  const sigset_t before = HoldEndingSignals();
  if (EndingSignal() == 0) {
    t.wanted = 1;
    TakeTerminal();
  }
  SetMask(before);
}

int TerminalFd() { return g_terminal.fd; }

int TerminalHeight() {
  winsize ws{};
  if (g_terminal.fd >= 0 && ioctl(g_terminal.fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) {
    return ws.ws_row;
  }
  return 25;
}

void ReleaseTerminal() {
  g_terminal.wanted = 0;
  GiveTerminalBack();
}

void RestoreTerminal() {
  ReleaseTerminal();
  if (!g_terminal.in_mode) return;
  PutSignalsBack();
  g_terminal.in_mode = false;
}

bool BreakPending() {
  // Keys typed before the break are still waiting on the terminal: they
  // are taken first, and the break after them, as DOS took keys in order.
  return BreakRaised() && (g_terminal.fd < 0 || Queued(g_terminal.fd) == 0);
}

bool TerminalGone() { return g_terminal.gone; }

void NoteTerminalGone() { g_terminal.gone = true; }

#ifdef ZARN_KEY_WAIT_SEAM
// Built into a test of the key wait alone: runs in the gap between the look
// at the signal flags and the wait, where a signal may land.
void (*g_key_wait_gap)() = nullptr;
#endif

int ReadByte(int fd, int wait_ms) {
  // The break key and the signals that end the run are held back from the
  // look at their flags until the wait, whose mask lets them in: one landing
  // between the two would otherwise run its handler before the wait began
  // and leave the wait to a key that may never come.
  const sigset_t before = HoldEndingSignals();
  const timespec wait{wait_ms / 1000, (wait_ms % 1000) * 1000000L};
  Terminal& t = g_terminal;
  const bool terminal = fd == t.fd;
  int result;
  for (;;) {
    if (EndingSignal() != 0) {
      result = kInputEnd;
      break;
    }
    // A stop may have ended with the run in the background, or another
    // program may have had the terminal meanwhile.
    if (terminal) TakeTerminal();
    // A run in the background that wants a key stops, as a read from the
    // background would make it, until it is brought to the foreground.
    if (terminal && t.wanted && !t.changed && tcgetpgrp(fd) > 0 && tcgetpgrp(fd) != getpgrp()) {
      raise(SIGTTIN);
      TakeTerminal();
    }
    if (BreakRaised() && (!terminal || Queued(fd) == 0)) {
      result = 3;
      break;
    }
#ifdef ZARN_KEY_WAIT_SEAM
    if (g_key_wait_gap != nullptr) g_key_wait_gap();
#endif
    pollfd p{fd, POLLIN, 0};
    int n = BreakRaised() ? 1 : ppoll(&p, 1, wait_ms >= 0 ? &wait : nullptr, &before);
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
    if (terminal && (got == 0 || errno == EIO)) t.gone = true;
    result = kInputEnd;
    break;
  }
  SetMask(before);
  return result;
}

}  // namespace zarn
