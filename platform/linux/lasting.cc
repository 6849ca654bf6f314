// The change of directory that outlives the run: the program cannot move
// its parent shell, so it writes where it ended up into the file named by
// ZARN_CWD_FILE, and the shell integration follows.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/host.h"
#include "platform/linux/errors.h"
#include "platform/linux/io.h"
#include "platform/linux/retry.h"

namespace zarn {
namespace {

int g_start = AT_FDCWD;

std::string LastingDirectoryFile() {
  const char* file = std::getenv("ZARN_CWD_FILE");
  return file != nullptr ? file : "";
}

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
  int err = WriteAll(fd, dir);
  if (close(fd) != 0 && errno != EINTR && err == 0) err = errno;
  if (err != 0) return FromErrno(IoStage::kWrite, err, 101, file);
  return {};
}

}  // namespace zarn
