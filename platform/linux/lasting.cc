// The change of directory that outlives the run: the program cannot move
// its parent shell, so it writes where it ended up to the descriptor that
// ZARN_CWD_FD names (the shell functions' way) or into the file that
// ZARN_CWD_FILE names (a script's), and the caller follows.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/linux/host.h"
#include "platform/linux/errors.h"
#include "platform/linux/io.h"
#include "platform/linux/retry.h"
#include "platform/linux/signals.h"

namespace zarn {
namespace {

// Where the record goes, as found at the start of the run: the one
// instance, as the run has one shell to tell.
struct Record {
  // The directory the run started in, for a relative ZARN_CWD_FILE.
  int start = AT_FDCWD;
  // ZARN_CWD_FD: the descriptor, or -1 with the reason it cannot be written.
  int fd = -1;
  std::string fd_problem = "the run ended before it looked at ZARN_CWD_FD";
};
Record g_record;

// A signal's default action may end the run at any time outside the run's
// mode: held back while the record is written, it ends the run only once
// the record is whole, never with a file cut short.
class HeldWhileWriting {
 public:
  HeldWhileWriting() : before_(HoldEndingSignals()) {}
  ~HeldWhileWriting() { SetMask(before_); }
  HeldWhileWriting(const HeldWhileWriting&) = delete;
  HeldWhileWriting& operator=(const HeldWhileWriting&) = delete;

 private:
  sigset_t before_;
};

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string LastingDirectoryFile() { return Variable("ZARN_CWD_FILE"); }
std::string LastingDescriptor() { return Variable("ZARN_CWD_FD"); }

void CheckLastingDescriptor() {
  std::string text = LastingDescriptor();
  if (text.empty()) return;
  int fd = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || fd > 100000000) {
      g_record.fd_problem = "not a descriptor number";
      return;
    }
    fd = fd * 10 + (c - '0');
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) {
    g_record.fd_problem = "no descriptor open by that number";
  } else if ((flags & O_ACCMODE) == O_RDONLY) {
    g_record.fd_problem = "the descriptor is open for reading only";
  } else if (isatty(fd)) {
    // The name goes out raw, as a shell reads it back: on a terminal a
    // directory named with an escape sequence would steer it.
    g_record.fd_problem = "the descriptor is a terminal, where the name could steer it";
  } else {
    g_record.fd = fd;
  }
}

}  // namespace

void RememberStartDirectory() {
  CheckLastingDescriptor();
  // An absolute name, as the shell integration gives, needs no start.
  std::string file = LastingDirectoryFile();
  if (file.empty() || file[0] == '/') return;
  int fd = RetryInterrupted([&] { return open(".", O_PATH | O_DIRECTORY | O_CLOEXEC); });
  // Without it the name is taken from wherever the run is, as before the
  // first change of directory: that is still the start.
  if (fd >= 0) g_record.start = fd;
}

IoError RecordLastingDirectory() {
  std::string file = LastingDirectoryFile();
  if (file.empty()) return {};
  std::string dir = CurrentHostDirectory();
  if (dir.empty()) return {};
  HeldWhileWriting held;
  int fd = RetryInterrupted([&] {
    return openat(g_record.start, file.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  });
  if (fd < 0) return FromErrno(IoStage::kOpen, errno, 101, file);
  if (isatty(fd)) {
    close(fd);
    return IoFailure(IoStage::kWrite, 101, file,
                     "the file is a terminal, where the name could steer it");
  }
  int err = WriteAll(fd, dir);
  if (close(fd) != 0 && errno != EINTR && err == 0) err = errno;
  if (err != 0) return FromErrno(IoStage::kWrite, err, 101, file);
  return {};
}

IoError RecordLastingDescriptor() {
  std::string text = LastingDescriptor();
  if (text.empty()) return {};
  std::string dir = CurrentHostDirectory();
  if (dir.empty()) return {};
  std::string name = "descriptor " + text;
  if (g_record.fd < 0) return IoFailure(IoStage::kWrite, 101, name, g_record.fd_problem);
  HeldWhileWriting held;
  // A pipe that nobody empties must not hold the run: a write that would
  // wait fails instead, as for a FIFO without a reader.
  int flags = fcntl(g_record.fd, F_GETFL);
  bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (blocking) fcntl(g_record.fd, F_SETFL, flags | O_NONBLOCK);
  int err = WriteAll(g_record.fd, dir);
  if (blocking) fcntl(g_record.fd, F_SETFL, flags);
  if (err != 0) return FromErrno(IoStage::kWrite, err, 101, name);
  return {};
}

bool ShellFollowsJump() { return !LastingDescriptor().empty() || !LastingDirectoryFile().empty(); }

std::string LoginShellName() {
  std::string name = Variable("SHELL");
  return name.substr(name.rfind('/') + 1);
}

}  // namespace zarn
