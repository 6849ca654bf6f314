// A text handed to DOS as a name: ASCIIZ, so it ends at its first zero
// byte as it always did, and cut to the length DOS takes.
#pragma once

#include <cstddef>
#include <string_view>

namespace zarn {

inline constexpr std::size_t kDosNameMax = 79;        // file names and search patterns
inline constexpr std::size_t kDosDirectoryMax = 127;  // ChangeDirectory

template <std::size_t N>
struct DosName {
  char text[N + 1];
  explicit DosName(std::string_view name) {
    std::size_t n = name.size() < N ? name.size() : N;
    for (std::size_t i = 0; i < n; ++i) text[i] = name[i];
    text[n] = '\0';
  }
};

}  // namespace zarn
