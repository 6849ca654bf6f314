// System calls asked again when a signal cuts them short: on a slow file
// system (network, FUSE) a break can land inside any of them, and that is
// no failure of the call.
#pragma once

#include <cerrno>

namespace zarn {

inline bool CallFailed(int result) { return result < 0; }
inline bool CallFailed(const void* result) { return result == nullptr; }

/// `call()`, made again for as long as it fails with EINTR.
template <typename Call>
auto RetryInterrupted(Call call) {
  auto result = call();
  while (CallFailed(result) && errno == EINTR) result = call();
  return result;
}

}  // namespace zarn
