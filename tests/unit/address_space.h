// For the out-of-memory tests, which run in a child process: the child's
// address space capped where it stands, so that its next sizeable
// allocation fails as it would on a machine with no memory left.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace zarn {

/// Caps this process's address space at what it holds now, from /proc;
/// false if that could not be done.
inline bool CapAddressSpace() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  if (!(statm >> pages) || pages == 0) return false;
  rlimit cap{};
  if (getrlimit(RLIMIT_AS, &cap) != 0) return false;
  cap.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  return setrlimit(RLIMIT_AS, &cap) == 0;
}

}  // namespace zarn
