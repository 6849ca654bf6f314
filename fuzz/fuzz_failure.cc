// The stderr line's escaping of names and paths from the board: whatever
// the bytes, the result is strict UTF-8 without control characters, and
// the printable ASCII of the name is kept as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "platform/escape.h"

namespace {

// The length of the strict UTF-8 character at `s[i]` (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  std::size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                  : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  if (len == 3) {
    unsigned char d = byte(i + 1);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return 0;
  }
  if (len == 4) {
    unsigned char d = byte(i + 1);
    if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return 0;
  }
  return len;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out = zarn::EscapeForLog(in);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t len = Utf8Length(out, i);
    FUZZ_CHECK(len > 0);
    unsigned char c = static_cast<unsigned char>(out[i]);
    FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    // C1 controls (U+0080 to U+009F) steer some terminals too.
    if (len == 2) FUZZ_CHECK(!(c == 0xC2 && static_cast<unsigned char>(out[i + 1]) < 0xA0));
    i += len;
  }
  // Plain names pass unchanged.
  if (in.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~") == std::string_view::npos) {
    FUZZ_CHECK(out == in);
  }
  return 0;
}
