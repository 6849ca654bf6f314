/*
 * Packs a failure's details into an IoError.
 */
#include "platform/status.h"

#include <utility>

namespace zarn {

IoError Failed(IoStage stage, int code, std::string host_path, std::string reason) {
  // Code precedes stage here, unlike in the parameters.
  return {code, stage, std::move(host_path), 0, std::move(reason)};
}

}  // namespace zarn
