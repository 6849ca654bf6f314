#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/drive_table.h"
#include "platform/linux/errors.h"
#include "platform/linux/host_names.h"
#include "platform/linux/resolve.h"
#include "platform/linux/retry.h"

namespace zarn {
namespace {

struct OpenFile {
  int fd = -1;
  std::string host_path;
  std::size_t size = 0;  // as the open saw it: no read is needed to find the end
};

// Non-blocking, so a FIFO or device that happens to carry the name cannot
// hang the run before its type is seen.
IoError OpenForReading(std::string_view name, OpenFile* f) {
  Resolved r = Resolve(RunDrives(), name, Leaf::kFileToOpen);
  if (r.code != 0) return IoFailure(IoStage::kOpen, r.code, r.host_path, r.reason);
  auto open_file = [](const std::string& path) {
    return RetryInterrupted(
        [&] { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  };
  int fd = open_file(r.host_path);
  if (fd < 0 && errno == ENOENT && !r.leaf_known) {
    // Not as written: then in another case, by the lookup's rules.
    std::string dir = HostPath(RunDrives().drive[r.drive], r.dir);
    std::string found;
    bool is_directory = false;
    if (!FindHostName(dir, r.leaf, &found, &is_directory)) {
      return IoFailure(IoStage::kOpen, 2, r.host_path, "no such file");
    }
    r.host_path = Child(dir, found);
    fd = open_file(r.host_path);
  }
  f->host_path = r.host_path;
  if (fd < 0) return FromErrno(IoStage::kOpen, errno, 5, r.host_path);
  struct stat st;
  int rc = RetryInterrupted([&] { return fstat(fd, &st); });
  if (rc != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return IoFailure(IoStage::kOpen, 5, r.host_path, "not a regular file");
  }
  f->fd = fd;
  f->size = static_cast<std::size_t>(st.st_size);
  return {};
}

// Reads up to `size` bytes; `*got` tells how many came.
IoError ReadUpTo(const OpenFile& f, char* buf, std::size_t size, std::size_t* got) {
  *got = 0;
  while (*got < size && *got < f.size) {
    ssize_t n = read(f.fd, buf + *got, size - *got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FromErrno(IoStage::kRead, errno, 100, f.host_path);
    if (n == 0) break;
    *got += static_cast<std::size_t>(n);
  }
  return {};
}

// Linux frees the descriptor even when close is interrupted, so EINTR is
// no failure and must not be retried.
IoError Close(const OpenFile& f) {
  if (close(f.fd) != 0 && errno != EINTR) {
    return FromErrno(IoStage::kClose, errno, 5, f.host_path);
  }
  return {};
}

// Reads the front of `name`, up to `max` bytes, into `*data`.
IoError ReadFront(std::string_view name, std::size_t max, std::string* data,
                  std::string* host_path) {
  OpenFile f;
  IoError opened = OpenForReading(name, &f);
  *host_path = f.host_path;
  if (opened.failed()) return opened;
  data->assign(max, '\0');
  std::size_t got = 0;
  IoError e = ReadUpTo(f, data->data(), max, &got);
  if (e.failed()) {
    close(f.fd);
    return e;
  }
  data->resize(got);
  return Close(f);
}

}  // namespace

IoError ReadRecord(std::string_view name, std::size_t size, std::string* record) {
  std::string data, host_path;
  if (IoError e = ReadFront(name, size, &data, &host_path); e.failed()) return Named(e, name);
  if (data.size() < size) {
    return Named(IoFailure(IoStage::kRead, 100, host_path,
                  "the file holds " + std::to_string(data.size()) +
                      (data.size() == 1 ? " byte" : " bytes") + ", a record needs " +
                      std::to_string(size)), name);
  }
  *record = std::move(data);
  return {};
}

IoError ReadFirstLine(std::string_view name, std::size_t max, std::string* line) {
  std::string data, host_path;
  if (IoError e = ReadFront(name, max, &data, &host_path); e.failed()) return Named(e, name);
  *line = FirstLineOf(data, max);
  return {};
}

std::string FirstLineOf(std::string_view data, std::size_t max) {
  std::size_t end = data.find_first_of(std::string_view("\r\x1a", 2));
  return std::string(data.substr(0, end).substr(0, max));
}

}  // namespace zarn
