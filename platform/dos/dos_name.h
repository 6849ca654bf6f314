// A text handed to DOS as a name: ASCIIZ, so it ends at its first zero
// byte as it always did. A name longer than DOS takes is not cut: a cut
// name names another file or directory (C:\BBS\SYSTEM7.BBS cut after
// SYSTEM7.B is SYSTEM7.B), so the caller refuses it, as Linux refuses a
// name too long for the host, with "path not found".
#pragma once

#include <cstddef>
#include <string_view>

namespace zarn {

inline constexpr std::size_t kDosNameMax = 79;        // file names and search patterns
inline constexpr std::size_t kDosDirectoryMax = 127;  // ChangeDirectory

/// DOS's code for a name that does not fit, as for a path that is not there.
inline constexpr int kDosNameTooLong = 3;

template <std::size_t N>
struct DosName {
  char text[N + 1];
  bool fits = true;  // false: the name was longer than N bytes; text is empty
  explicit DosName(std::string_view name) {
    std::size_t n = name.find('\0');
    if (n == std::string_view::npos) n = name.size();
    fits = n <= N;
    if (!fits) n = 0;
    for (std::size_t i = 0; i < n; ++i) text[i] = name[i];
    text[n] = '\0';
  }
};

}  // namespace zarn
