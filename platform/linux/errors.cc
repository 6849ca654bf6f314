/*
 * Turns a host errno into an IoError that carries the nearest DOS code, the system's wording and
 * the raw number.
 */
#include "platform/linux/errors.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace zarn {
namespace {

// The DOS code nearest to the host error `err`.
int DosCode(int err, int otherwise) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return 5;
    // The caller's fallback decides: EIO becomes 100 from a file read but 3 from a directory read.
    default:
      return otherwise;
  }
}

}  // namespace

IoError FromErrno(IoStage stage, int err, int otherwise, std::string host_path) {
  IoError e = IoFailure(stage, DosCode(err, otherwise), std::move(host_path), std::strerror(err));
  e.host_error = err;
  return e;
}

}  // namespace zarn
