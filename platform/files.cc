#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/drives.h"
#include "platform/failure.h"

namespace zarn {
namespace {

struct Ops {
  Op open, read, close;
};

// Record files are the AreaFiles; text files are the descriptions.
constexpr Ops kRecordOps{Op::kAreaFileOpen, Op::kAreaFileRead, Op::kAreaFileClose};
constexpr Ops kTextOps{Op::kDescriptionOpen, Op::kDescriptionRead, Op::kDescriptionClose};

struct OpenFile {
  int fd;
  std::string host_path;
  std::size_t size;  // as the open saw it: no read is needed to find the end
};

// Non-blocking, so a FIFO or device that happens to carry the name cannot
// hang the run before its type is seen.
OpenFile OpenForReading(std::string_view name, Op op) {
  Resolved r = Resolve(RunDrives(), name, Leaf::kFile);
  if (r.code != 0) FailIo({r.code, op, std::string(name), r.host_path, r.reason});
  int fd = open(r.host_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    FailIo({DosCode(err, 5), op, std::string(name), r.host_path, std::strerror(err)});
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    FailIo({5, op, std::string(name), r.host_path, "not a regular file"});
  }
  return {fd, r.host_path, static_cast<std::size_t>(st.st_size)};
}

// Reads up to `size` bytes; returns how many came.
std::size_t ReadUpTo(const OpenFile& f, std::string_view name, Op op, char* buf,
                     std::size_t size) {
  std::size_t got = 0;
  while (got < size && got < f.size) {
    ssize_t n = read(f.fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      close(f.fd);
      FailIo({100, op, std::string(name), f.host_path, std::strerror(err)});
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void Close(const OpenFile& f, std::string_view name, Op op) {
  if (close(f.fd) != 0) {
    int err = errno;
    FailIo({DosCode(err, 5), op, std::string(name), f.host_path, std::strerror(err)});
  }
}

}  // namespace

std::string ReadRecord(std::string_view name, std::size_t size) {
  const Ops& ops = kRecordOps;
  OpenFile f = OpenForReading(name, ops.open);
  std::string record(size, '\0');
  std::size_t got = ReadUpTo(f, name, ops.read, record.data(), size);
  if (got < size) {
    close(f.fd);
    FailIo({100, ops.read, std::string(name), f.host_path,
            "the file holds " + std::to_string(got) + " bytes, a record needs " +
                std::to_string(size)});
  }
  Close(f, name, ops.close);
  return record;
}

std::string ReadFirstLine(std::string_view name, std::size_t max) {
  const Ops& ops = kTextOps;
  OpenFile f = OpenForReading(name, ops.open);
  std::string data(max, '\0');
  data.resize(ReadUpTo(f, name, ops.read, data.data(), max));
  Close(f, name, ops.close);
  return FirstLineOf(data, max);
}

std::string FirstLineOf(std::string_view data, std::size_t max) {
  std::size_t end = data.find_first_of(std::string_view("\r\x1a", 2));
  return std::string(data.substr(0, end).substr(0, max));
}

}  // namespace zarn
