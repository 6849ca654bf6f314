// Code page 437 glyphs and back. Input: bytes to show, read also as code
// points to look up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.h"
#include "platform/glyphs.h"

namespace {

// Decodes one UTF-8 character that must fill `s` exactly.
char32_t DecodeOne(const std::string& s) {
  FUZZ_CHECK(!s.empty() && s.size() <= 3);
  unsigned char c = static_cast<unsigned char>(s[0]);
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 0;
  FUZZ_CHECK(len == s.size());
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : (c & 0x0F);
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char t = static_cast<unsigned char>(s[k]);
    FUZZ_CHECK((t & 0xC0) == 0x80);
    cp = (cp << 6) | (t & 0x3F);
  }
  // Shortest form only.
  FUZZ_CHECK(len == 1 ? cp < 0x80 : len == 2 ? cp >= 0x80 && cp < 0x800 : cp >= 0x800);
  return cp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    std::string glyph;
    zarn::AppendGlyph(glyph, data[i]);
    char32_t cp = DecodeOne(glyph);
    // Nothing a file holds reaches the terminal as a control code.
    FUZZ_CHECK(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0));
    FUZZ_CHECK(!(cp >= 0xD800 && cp < 0xE000));
    if (data[i] >= 0x20 && data[i] < 0x7F) FUZZ_CHECK(cp == data[i]);
    // The upper half goes back to its own byte.
    if (data[i] >= 0x80) FUZZ_CHECK(zarn::Cp437FromUnicode(cp) == data[i]);
  }
  // Any code point: no byte, or an upper-half byte that shows it.
  for (std::size_t i = 0; i + 3 < size; i += 4) {
    char32_t cp = static_cast<char32_t>(data[i]) | static_cast<char32_t>(data[i + 1]) << 8 |
                  static_cast<char32_t>(data[i + 2]) << 16 |
                  static_cast<char32_t>(data[i + 3] & 0x1F) << 24;
    int byte = zarn::Cp437FromUnicode(cp);
    FUZZ_CHECK(byte == -1 || (byte >= 128 && byte <= 255));
    if (byte >= 0) {
      std::string glyph;
      zarn::AppendGlyph(glyph, static_cast<unsigned char>(byte));
      FUZZ_CHECK(DecodeOne(glyph) == cp);
    }
  }
  return 0;
}
