#include "platform/status.h"

#include <utility>

namespace zarn {

IoError IoFailure(IoStage stage, int code, std::string host_path, std::string reason) {
  IoError e;
  e.code = code;
  e.stage = stage;
  e.host_path = std::move(host_path);
  e.reason = std::move(reason);
  return e;
}

IoError Named(IoError error, std::string_view name) {
  if (error.failed()) error.name = name;
  return error;
}

}  // namespace zarn
