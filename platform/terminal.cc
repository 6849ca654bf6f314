#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/keys.h"

namespace zarn {
namespace {

int g_tty = -1;
termios g_saved;
volatile sig_atomic_t g_changed = 0;
volatile sig_atomic_t g_break = 0;

void OnBreak(int) { g_break = 1; }

void OnEnd(int sig) {
  RestoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

bool OpenTerminal() {
  g_tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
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
  // read; Ctrl-\ and Ctrl-Z become ordinary keys. NOFLSH keeps the screen
  // text already written from being thrown away by the break.
  run.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  run.c_lflag |= ISIG | NOFLSH;
  run.c_cc[VINTR] = 3;
  run.c_cc[VQUIT] = _POSIX_VDISABLE;
  run.c_cc[VSUSP] = _POSIX_VDISABLE;
  run.c_cc[VMIN] = 1;
  run.c_cc[VTIME] = 0;
  g_changed = 1;
  if (tcsetattr(g_tty, TCSADRAIN, &run) != 0) {
    g_changed = 0;
    close(g_tty);
    g_tty = -1;
    return false;
  }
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
  if (g_changed) {
    tcsetattr(g_tty, TCSADRAIN, &g_saved);
    g_changed = 0;
  }
}

void InstallSignalHandlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnBreak;  // no SA_RESTART: a waiting read must wake up
  sigaction(SIGINT, &sa, nullptr);
  sa.sa_handler = OnEnd;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  // A closed output is a failed write to report, not a silent death.
  signal(SIGPIPE, SIG_IGN);
}

bool BreakPending() { return g_break != 0; }

int ReadByte(int fd, int wait_ms) {
  // SIGINT is held back from the look at the flag until the wait, which
  // lets it in: a break landing between the two would otherwise run its
  // handler before the wait began and leave the wait to a key that may
  // never come.
  sigset_t hold, before;
  sigemptyset(&hold);
  sigaddset(&hold, SIGINT);
  sigprocmask(SIG_BLOCK, &hold, &before);
  const timespec wait{wait_ms / 1000, (wait_ms % 1000) * 1000000L};
  int result;
  for (;;) {
    if (g_break) {
      result = 3;
      break;
    }
    pollfd p{fd, POLLIN, 0};
    int n = ppoll(&p, 1, wait_ms >= 0 ? &wait : nullptr, &before);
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
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace zarn
