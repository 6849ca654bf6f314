#include "tests/pty/harness.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace pty {
namespace {

constexpr int kCols = 80;
// How often a wait looks again at a state that no output announces (terminal
// settings, another process, a file), or at the child where the kernel has
// no descriptor for its exit. Only how soon a change is seen: never a limit.
constexpr int kRecheckMs = 10;

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "pty harness: %s: %s\n", what, strerror(errno));
  std::abort();
}

std::string RealPath(const char* path) {
  char* real = realpath(path, nullptr);
  if (real == nullptr) return path;  // the test then fails at exec, visibly
  std::string result = real;
  free(real);
  return result;
}

void SetNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) Die("fcntl");
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // A reader that has gone away shows as POLLHUP or POLLERR, and the
      // write then fails for good.
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, -1);
      continue;
    }
    if (n <= 0) return;  // the child is gone; what it missed shows in the test
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Reads what is there without blocking. Returns false once the descriptor
// reports end of data (0, or EIO from a pty master whose slave is closed).
bool Drain(int fd, std::string* sink, VTerm* vt) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      if (vt != nullptr) vterm_input_write(vt, buf, static_cast<size_t>(n));
      if (sink != nullptr) sink->append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    return false;
  }
}

// The child's side of the fork: never returns.
[[noreturn]] void ExecChild(const Launch& launch, int out_w, int err_w) {
  if (dup2(out_w, STDOUT_FILENO) < 0 || dup2(err_w, STDERR_FILENO) < 0)
    _exit(126);
  if (launch.as_nobody && geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
      _exit(126);
  }
  if (!launch.cwd.empty() && chdir(launch.cwd.c_str()) != 0) {
    dprintf(STDERR_FILENO, "pty harness: chdir %s: %s\n", launch.cwd.c_str(),
            strerror(errno));
    _exit(126);
  }
  // Nothing the test runner blocked or ignored may leak into the child;
  // only what the launch asks for.
  sigset_t mask;
  sigemptyset(&mask);
  for (int sig : launch.blocked) sigaddset(&mask, sig);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU})
    signal(sig, SIG_DFL);
  for (int sig : launch.ignored) signal(sig, SIG_IGN);

  std::map<std::string, std::string> env = launch.env;
  env.try_emplace("TERM", "xterm");
  std::vector<std::string> env_strings;
  for (const auto& [k, v] : env) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = launch.args;
  std::vector<char*> argv;
  for (auto& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  execve(argv[0], argv.data(), envp.data());
  dprintf(STDERR_FILENO, "pty harness: exec %s: %s\n", argv[0],
          strerror(errno));
  _exit(127);
}

std::string CellText(VTermScreen* screen, int row) {
  char buf[kCols * 4 + 8];
  size_t n = vterm_screen_get_text(screen, buf, sizeof buf,
                                   VTermRect{row, row + 1, 0, kCols});
  std::string text(buf, std::min(n, sizeof buf));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ZarnPath() { return RealPath(ZARN_BINARY); }
std::string Zarn10Path() { return RealPath(ZARN10_BINARY); }

void PrintTo(const Cursor& cursor, std::ostream* os) {
  *os << "row " << cursor.row << ", column " << cursor.col;
}

void PrintTo(const Edition& edition, std::ostream* os) { *os << edition.name; }

Session::Session(const Launch& launch)
    : terminal_(launch.terminal), rows_(launch.rows) {
  if (launch.args.empty()) {
    errno = EINVAL;
    Die("Launch without args");
  }
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0)
    Die("pipe2");

  int in_pipe[2] = {-1, -1};
  int slave = -1;
  if (terminal_) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows_);
    ws.ws_col = kCols;
    if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) Die("openpty");
    // Only the child may hold the slave side: the end of output is when the
    // last holder closes it. login_tty's dup2 gives the child its own copies.
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    // Taken before the child exists, so nothing it does can race with it.
    if (tcgetattr(slave, &settings_before_) != 0) Die("tcgetattr");
    slave_name_ = ttyname(slave) ? ttyname(slave) : "";
    fcntl(master_, F_SETFD, FD_CLOEXEC);
  } else if (pipe2(in_pipe, O_CLOEXEC) != 0) {
    Die("pipe2");
  }

  pid_ = fork();
  if (pid_ < 0) Die("fork");
  if (pid_ == 0) {
    if (terminal_) {
      if (login_tty(slave) != 0) _exit(126);  // setsid, controlling tty, 0/1/2
    } else {
      setsid();  // no controlling terminal: /dev/tty cannot be opened
      dup2(in_pipe[0], STDIN_FILENO);
    }
    ExecChild(launch, out_pipe[1], err_pipe[1]);
  }
  // Not reaped yet, so the number names this child. Without pidfds the
  // waits look at the child every few milliseconds instead.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));

  close(out_pipe[1]);
  close(err_pipe[1]);
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
  SetNonBlocking(out_fd_);
  SetNonBlocking(err_fd_);
  if (terminal_) {
    close(slave);
    SetNonBlocking(master_);
    vt_ = vterm_new(rows_, kCols);
    vterm_set_utf8(vt_, 1);  // before the reset: the default is 8-bit
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);  // without it the first text crashes
    vterm_output_set_callback(vt_, &Session::OnOutput, this);
  } else {
    close(in_pipe[0]);
    stdin_ = in_pipe[1];
    // A child that exits before reading its input must not kill the test.
    signal(SIGPIPE, SIG_IGN);
  }
}

Session::~Session() {
  if (!exited_) {
    kill(pid_, SIGKILL);
    Reap(/*block=*/true);
  }
  for (int fd : {master_, stdin_, out_fd_, err_fd_, pidfd_})
    if (fd >= 0) close(fd);
  if (vt_ != nullptr) vterm_free(vt_);
}

// Terminal replies (cursor position reports and the like) go back to the
// child as if the terminal had typed them.
void Session::OnOutput(const char* bytes, size_t len, void* user) {
  auto* self = static_cast<Session*>(user);
  WriteAll(self->master_, std::string_view(bytes, len));
}

void Session::Pump() {
  // The master stays open after the end of output: its slave side still
  // holds the settings the child left behind.
  if (master_ >= 0 && !master_done_ && !Drain(master_, nullptr, vt_))
    master_done_ = true;
  if (out_fd_ >= 0 && !Drain(out_fd_, &out_, nullptr)) {
    close(out_fd_);
    out_fd_ = -1;
  }
  if (err_fd_ >= 0 && !Drain(err_fd_, &err_, nullptr)) {
    close(err_fd_);
    err_fd_ = -1;
  }
}

void Session::AwaitActivity(bool recheck) {
  std::vector<pollfd> fds;
  if (master_ >= 0 && !master_done_) fds.push_back({master_, POLLIN, 0});
  if (out_fd_ >= 0) fds.push_back({out_fd_, POLLIN, 0});
  if (err_fd_ >= 0) fds.push_back({err_fd_, POLLIN, 0});
  if (!exited_ && pidfd_ >= 0) fds.push_back({pidfd_, POLLIN, 0});
  const bool blind = !exited_ && pidfd_ < 0;
  if (fds.empty() && !recheck && !blind) return;  // nothing more can happen
  poll(fds.empty() ? nullptr : fds.data(), fds.size(),
       recheck || blind ? kRecheckMs : -1);
}

::testing::AssertionResult Session::Await(const std::function<bool()>& done,
                                          bool recheck,
                                          const std::function<std::string()>& why_not) {
  for (;;) {
    Pump();
    Reap(false);
    if (done()) return ::testing::AssertionSuccess();
    if (Finished()) {
      // One more look: the state may have been reached by the last bytes.
      Pump();
      if (done()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << why_not() << "\n" << Describe();
    }
    AwaitActivity(recheck);
  }
}

void Session::Reap(bool block) {
  if (exited_) return;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) {
    exited_ = true;
    status_ = status;
  }
}

int Session::exit_code() const {
  if (!exited_) return -1;
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

::testing::AssertionResult Session::WaitForText(std::string_view text) {
  auto found = [&] {
    if (!terminal_) return out_.find(text) != std::string::npos;
    // Blank cells count as spaces, so a prompt's trailing space matches.
    for (int r = 1; r <= rows_; ++r)
      if ((Row(r) + std::string(kCols, ' ')).find(text) != std::string::npos)
        return true;
    return false;
  };
  return Await(found, /*recheck=*/false, [&] {
    return "the program ended before \"" + std::string(text) + "\" appeared";
  });
}

::testing::AssertionResult Session::WaitUntil(const std::function<bool()>& done,
                                              std::string_view what) {
  return Await(done, /*recheck=*/true, [&] {
    return std::string(what) + " did not happen before the program ended";
  });
}

void Session::Type(std::string_view bytes) {
  WriteAll(terminal_ ? master_ : stdin_, bytes);
}

void Session::CloseInput() {
  if (stdin_ >= 0) {
    close(stdin_);
    stdin_ = -1;
  }
}

void Session::HangUp() {
  if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
}

::testing::AssertionResult Session::WaitForExit() {
  // Finished() is the state waited for, so it cannot be missed.
  return Await([this] { return Finished(); }, /*recheck=*/false,
               [] { return std::string("the program did not finish"); });
}

std::string Session::Row(int row) const {
  if (screen_ == nullptr || row < 1 || row > rows_) return {};
  return CellText(screen_, row - 1);
}

std::vector<std::string> Session::Rows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= rows_; ++r) rows.push_back(Row(r));
  return rows;
}

Cursor Session::cursor() const {
  if (vt_ == nullptr) return {};
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

std::string Session::ScreenDump() const {
  std::ostringstream os;
  if (!terminal_) {
    os << "(no terminal)\n";
    return os.str();
  }
  os << "screen (" << rows_ << "x80), cursor ";
  PrintTo(cursor(), &os);
  os << ":\n";
  for (int r = 1; r <= rows_; ++r) {
    char num[16];
    std::snprintf(num, sizeof num, "%2d|", r);
    os << num << Row(r) << "\n";
  }
  return os.str();
}

std::string Session::Describe() const {
  std::ostringstream os;
  os << ScreenDump() << "stdout: \"" << out_ << "\"\nstderr: \"" << err_
     << "\"\n";
  if (exited_) os << "exit code: " << exit_code() << "\n";
  return os.str();
}

termios Session::SettingsNow() const {
  termios now{};
  // Opening the slave by name works after the child has gone as long as the
  // master is open; it reads the settings the child left behind.
  int fd = slave_name_.empty() ? -1 : open(slave_name_.c_str(), O_RDWR | O_NOCTTY);
  if (fd >= 0) {
    tcgetattr(fd, &now);
    close(fd);
  } else if (master_ >= 0) {
    tcgetattr(master_, &now);  // Linux: the master reports the slave's modes
  }
  return now;
}

::testing::AssertionResult SameTerminalSettings(const termios& before,
                                                const termios& after) {
  auto fail = [](const char* field, unsigned long b, unsigned long a) {
    return ::testing::AssertionFailure()
           << field << " differs: before 0" << std::oct << b << ", after 0" << a;
  };
  if (before.c_iflag != after.c_iflag) return fail("c_iflag", before.c_iflag, after.c_iflag);
  if (before.c_oflag != after.c_oflag) return fail("c_oflag", before.c_oflag, after.c_oflag);
  if (before.c_cflag != after.c_cflag) return fail("c_cflag", before.c_cflag, after.c_cflag);
  if (before.c_lflag != after.c_lflag) return fail("c_lflag", before.c_lflag, after.c_lflag);
  for (int i = 0; i < NCCS; ++i) {
    if (before.c_cc[i] != after.c_cc[i]) {
      std::string field = "c_cc[" + std::to_string(i) + "]";
      return fail(field.c_str(), before.c_cc[i], after.c_cc[i]);
    }
  }
  if (cfgetispeed(&before) != cfgetispeed(&after) ||
      cfgetospeed(&before) != cfgetospeed(&after))
    return ::testing::AssertionFailure() << "speeds differ";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsFailureLine(std::string_view line, int code) {
  auto fail = [&](const char* why) {
    return ::testing::AssertionFailure()
           << why << " in the failure line \"" << line << "\"";
  };
  std::string_view rest = line;
  auto take = [&rest](std::string_view prefix) {
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
  };
  auto take_digits = [&rest](size_t n, bool hex) {
    if (rest.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      char c = rest[i];
      bool ok = (c >= '0' && c <= '9') || (hex && c >= 'A' && c <= 'F');
      if (!ok) return false;
    }
    rest.remove_prefix(n);
    return true;
  };
  if (!take("Runtime error ")) return fail("no \"Runtime error \"");
  std::string_view digits = rest.substr(0, 3);
  if (!take_digits(3, false)) return fail("no three-digit code");
  char expected[8];
  std::snprintf(expected, sizeof expected, "%03d", code);
  if (digits != expected) return fail((std::string("code is not ") + expected).c_str());
  if (!take(" at ") || !take_digits(4, true) || !take(":") || !take_digits(4, true))
    return fail("no \" at XXXX:XXXX\" in upper-case hex");
  if (!take(".")) return fail("no \".\"");
  if (!take("\n")) return fail("no line end");
  if (!rest.empty()) return fail("more text after the line");
  return ::testing::AssertionSuccess();
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace pty
