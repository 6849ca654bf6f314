// Writing to a host descriptor.
#pragma once

#include <string_view>

namespace zarn {

/// Writes all of `bytes` to `fd`, asking again after an interruption;
/// returns 0, or the host's error number of the write that failed (EIO
/// also for a write that took nothing).
int WriteAll(int fd, std::string_view bytes);

}  // namespace zarn
