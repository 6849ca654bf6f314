#include "platform/status.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace zarn {

IoError FromErrno(IoStage stage, int err, int otherwise, std::string host_path) {
  return {DosCode(err, otherwise), stage, std::move(host_path), err, std::strerror(err)};
}

IoError Failed(IoStage stage, int code, std::string host_path, std::string reason) {
  return {code, stage, std::move(host_path), 0, std::move(reason)};
}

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
    default:
      return otherwise;
  }
}

}  // namespace zarn
