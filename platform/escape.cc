#include "platform/escape.h"

#include "platform/glyphs.h"

namespace zarn {
namespace {

// Characters that show nothing themselves but reorder, join or hide the
// text around them: a name holding one could make the line say something
// other than what it holds.
bool IsInvisibleFormat(char32_t cp) {
  return cp == 0x00AD || cp == 0x034F || cp == 0x061C || cp == 0x115F || cp == 0x1160 ||
         cp == 0x17B4 || cp == 0x17B5 || cp == 0x180E || (cp >= 0x180B && cp <= 0x180F) ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         cp == 0xFEFF || cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFFB) ||
         (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// C1 controls, which some terminals obey as they obey ESC.
bool IsC1Control(char32_t cp) { return cp >= 0x80 && cp <= 0x9F; }

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Appends each byte of `bytes` as \xNN.
void AppendHex(std::string& out, std::string_view bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (unsigned char c : bytes) {
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
}

}  // namespace

std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80                    ? 1
         : lead >= 0xC2 && lead <= 0xDF ? 2
         : lead >= 0xE0 && lead <= 0xEF ? 3
         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                        : 0;
}

std::size_t DecodeUtf8(std::string_view text, char32_t* code_point) {
  if (text.empty()) return 0;
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = at(0);
  std::size_t len = Utf8Length(c);
  if (len == 0 || len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((at(k) & 0xC0) != 0x80) return 0;
  }
  unsigned char d = len > 1 ? at(1) : 0;
  if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
      (c == 0xF4 && d >= 0x90)) {
    return 0;
  }
  char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (at(k) & 0x3F);
  *code_point = cp;
  return len;
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t len = DecodeUtf8(text.substr(i), &cp);
    if (len == 0 || (len == 1 && IsControlByte(static_cast<unsigned char>(cp)))) {
      AppendHex(out, text.substr(i, 1));
      ++i;
      continue;
    }
    std::string_view character = text.substr(i, len);
    if (IsC1Control(cp) || IsInvisibleFormat(cp)) {
      AppendHex(out, character);
    } else {
      out.append(character);
    }
    i += len;
  }
  return out;
}

std::string UnescapeHex(std::string_view text) {
  auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0'
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      int high = digit(text[i + 2]), low = digit(text[i + 3]);
      if (high >= 0 && low >= 0 && (high | low) != 0) {
        out += static_cast<char>(high * 16 + low);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string BoardField(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (IsControlByte(c)) {
      AppendHex(out, bytes.substr(i, 1));
    } else if (c >= 0x80) {
      AppendGlyph(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace zarn
