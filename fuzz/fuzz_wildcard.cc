// DOS names and patterns: input is "pattern\0name".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "platform/letters.h"
#include "platform/wildcard.h"


// Splits the input at its first NUL, takes IsDosName's verdict on the name as a claim, and checks
// by hand what that claim promises before turning to the matcher.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::size_t split = in.find('\0');
  std::string_view pattern = in.substr(0, split);
  // Without a NUL the same bytes serve as both pattern and name. A second NUL stays in the name:
  // "a\0b\0c" gives the name "b\0c".
  std::string_view name = split == std::string_view::npos ? in : in.substr(split + 1);

  bool dos = zarn::IsDosName(name);
  if (dos) {
    // 8.3: 1 to 8, a dot, 1 to 3; no control byte, no second dot.
    std::size_t dot = name.find('.');
    FUZZ_CHECK(name.size() <= 12 && !name.empty() && name[0] != '.');
    // "README.TXT" has its dot at 6, which leaves 10 - 6 - 1 = 3 for the extension; "A." leaves 0,
    // so it must not pass as a DOS name.
    FUZZ_CHECK(dot == std::string_view::npos ? name.size() <= 8
                                             : dot <= 8 && name.size() - dot - 1 <= 3 &&
                                                   name.size() - dot - 1 >= 1);
    FUZZ_CHECK(name.find('.', dot == std::string_view::npos ? name.size() : dot + 1) ==
               std::string_view::npos);
    // Where char is signed, a byte from 0x80 up would compare as negative and fail without the
    // cast.
    for (char c : name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    FUZZ_CHECK(name.find_first_of("*?/\\:") == std::string_view::npos);
    FUZZ_CHECK(zarn::IsDosName(name, /*wildcards=*/true));
    // Every name matches itself, "*.*" and "*", without regard to case.
    FUZZ_CHECK(zarn::MatchesDosPattern(name, name));
    FUZZ_CHECK(zarn::MatchesDosPattern(zarn::UpperAscii(name), zarn::LowerAscii(name)));
    FUZZ_CHECK(zarn::MatchesDosPattern("*.*", name));
    FUZZ_CHECK(zarn::MatchesDosPattern("????????.???", name));
    if (name.find('.') == std::string_view::npos) FUZZ_CHECK(zarn::MatchesDosPattern("*", name));
  }

  bool match = zarn::MatchesDosPattern(pattern, name);
  if (match) {
    // A match vouches for both sides, so a malformed name or pattern must match nothing.
    FUZZ_CHECK(dos && zarn::IsDosName(pattern, true));
    // A pattern without wildcards matches only the same name.
    if (!zarn::HasWildcards(pattern)) FUZZ_CHECK(zarn::EqualsIgnoringCase(pattern, name));
  }
  FUZZ_CHECK(match == zarn::MatchesDosPattern(zarn::LowerAscii(pattern), zarn::UpperAscii(name)));
  FUZZ_CHECK(zarn::UpperAscii(name).size() == name.size());
  return 0;
}
