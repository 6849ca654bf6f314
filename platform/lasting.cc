#include "platform/lasting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/drives.h"
#include "platform/retry.h"
#include "platform/terminal.h"

namespace zarn {
namespace {

int g_start = AT_FDCWD;

}  // namespace

void RememberStartDirectory() {
  // An absolute name, as the shell integration gives, needs no start.
  std::string file = LastingDirectoryFile();
  if (file.empty() || file[0] == '/') return;
  int fd = RetryInterrupted([&] { return open(".", O_PATH | O_DIRECTORY | O_CLOEXEC); });
  // Without it the name is taken from wherever the run is, as before the
  // first change of directory: that is still the start.
  if (fd >= 0) g_start = fd;
}

std::string LastingDirectoryFile() {
  const char* file = std::getenv("ZARN_CWD_FILE");
  return file != nullptr ? file : "";
}

IoError RecordLastingDirectory() {
  std::string file = LastingDirectoryFile();
  if (file.empty()) return {};
  std::string dir = CurrentHostDirectory();
  if (dir.empty()) return {};
  int fd = RetryInterrupted([&] {
    return openat(g_start, file.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  });
  if (fd < 0) return FromErrno(IoStage::kOpen, errno, 101, file);
  bool written = WriteAll(fd, dir);
  int err = errno;
  if (close(fd) != 0 && errno != EINTR && written) {
    written = false;
    err = errno;
  }
  if (!written) return FromErrno(IoStage::kWrite, err, 101, file);
  return {};
}

}  // namespace zarn
