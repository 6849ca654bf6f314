// The host's error numbers as DOS codes.
#pragma once

#include <string>

#include "platform/status.h"

namespace zarn {

/// A failure of `stage` from the host error `err`, with the DOS code nearest
/// to it (`otherwise` when none is near) and its words.
IoError FromErrno(IoStage stage, int err, int otherwise, std::string host_path);

}  // namespace zarn
