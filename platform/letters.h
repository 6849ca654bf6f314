// ASCII letter case, the only case DOS knew: every other byte is its own.
#pragma once

#include <string>
#include <string_view>

namespace zarn {

char UpperAscii(char c);

/// `text` with ASCII letters upper-cased, or lower-cased; other bytes
/// unchanged.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

/// Whether two names are equal without regard to ASCII case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Below, at or above zero as `a` upper-cased sorts before, with or after
/// `b` upper-cased, byte by byte.
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zarn
