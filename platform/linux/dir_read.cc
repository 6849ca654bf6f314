/*
 * Walks one directory by having getdents64 fill a stack buffer. The outer loop refills that
 * buffer; the inner one steps through its records and hands each name to the callback. Both loops
 * end at the same close, and only after it is the outcome turned into an IoError.
 */
#include "platform/linux/dir_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/errors.h"
#include "platform/linux/retry.h"
#include "platform/memory.h"

namespace zarn {

IoError ReadEntries(const std::string& dir, std::size_t chunk,
                    const std::function<bool(std::string_view name, unsigned char type)>& each) {
  int fd = RetryInterrupted([&] { return open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return FromErrno(IoStage::kOpen, errno, 3, dir);
  alignas(dirent64) char buf[kReadALot];
  if (chunk > sizeof buf) chunk = sizeof buf;
  int err = 0;
  bool more = true;
  // Once memory ran out, what `each` keeps would eat the little that is
  // left: the read stops at the next entry, and fails.
  bool ran_out = false;
  while (more && !ran_out) {
    ssize_t n = getdents64(fd, buf, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved now because close may overwrite errno; 0 marks the plain end of the directory.
      err = n < 0 ? errno : 0;
      break;
    }
    for (ssize_t at = 0; at < n && more;) {
      if (MemoryRanOut()) {
        ran_out = true;
        break;
      }
      const dirent64* e = reinterpret_cast<const dirent64*>(buf + at);
      // The view points into buf, which the next getdents64 overwrites: `each` must copy a name it
      // keeps.
      std::string_view name = e->d_name;
      if (name != "." && name != "..") more = each(name, e->d_type);
      at += e->d_reclen;
    }
  }
  close(fd);
  if (ran_out) return IoFailure(IoStage::kOutOfMemory, kCodeOutOfMemory, dir, "out of memory");
  if (err != 0) return FromErrno(IoStage::kRead, err, 3, dir);
  return {};
}

}  // namespace zarn
