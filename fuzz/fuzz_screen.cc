// The tracked PC screen under any sequence of writes, line ends, moves and
// erases. Input: the height byte, the terminal flag byte, then operations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "platform/screen.h"

namespace {

// Checks that `out` is UTF-8 in which the only controls are the line end,
// the bell, backspace and (on a terminal) CSI sequences the renderer made.
// Returns the number of printed characters outside escape sequences.
std::size_t CheckBytes(std::string_view out, bool terminal) {
  std::size_t glyphs = 0;
  for (std::size_t i = 0; i < out.size();) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c == 0x1B) {
      FUZZ_CHECK(terminal && i + 1 < out.size() && out[i + 1] == '[');
      i += 2;
      while (i < out.size() && (out[i] >= '0' && out[i] <= '9')) ++i;
      FUZZ_CHECK(i < out.size() && std::string_view("ABCDGHJK").find(out[i]) != std::string_view::npos);
      ++i;
      continue;
    }
    if (c < 0x20) {
      FUZZ_CHECK(c == '\n' || c == '\a' || (terminal && (c == '\r' || c == '\b')));
      ++i;
      continue;
    }
    FUZZ_CHECK(c != 0x7F);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 0;
    FUZZ_CHECK(len > 0 && i + len <= out.size());
    for (std::size_t k = 1; k < len; ++k) {
      FUZZ_CHECK((static_cast<unsigned char>(out[i + k]) & 0xC0) == 0x80);
    }
    // U+0080..U+009F would be C1 controls.
    if (len == 2) FUZZ_CHECK(!(c == 0xC2 && static_cast<unsigned char>(out[i + 1]) < 0xA0));
    ++glyphs;
    i += len;
  }
  return glyphs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  zarn::Screen s;
  s.height = data[0] == 0 ? 1 : data[0];
  s.terminal = (data[1] & 1) != 0;
  std::size_t i = 2;
  auto take = [&]() -> int { return i < size ? data[i++] : 0; };
  while (i < size) {
    std::string out;
    int op = take() % 5;
    int before_col = s.col;
    int before_row = s.row;
    switch (op) {
      case 0: {  // text of up to 255 bytes
        std::size_t len = static_cast<std::size_t>(take());
        len = len < size - i ? len : size - i;
        std::string_view text(reinterpret_cast<const char*>(data) + i, len);
        i += len;
        zarn::RenderText(s, text, out);
        std::size_t bells = 0;
        for (char c : text) bells += c == '\a';
        // One glyph per byte but the bell; the wrap adds no glyph.
        FUZZ_CHECK(CheckBytes(out, s.terminal) == text.size() - bells);
        // The column advances by the glyphs, wrapping at 80.
        int moved = before_col - 1 + static_cast<int>(text.size() - bells);
        FUZZ_CHECK(s.col == moved % zarn::kScreenWidth + 1);
        break;
      }
      case 1:
        zarn::RenderLineEnd(s, out);
        FUZZ_CHECK(s.col == 1);
        FUZZ_CHECK(s.row == (before_row < s.height ? before_row + 1 : before_row));
        CheckBytes(out, s.terminal);
        break;
      case 2: {  // a move anywhere, on and off the screen
        int col = static_cast<int8_t>(take());
        int row = static_cast<int8_t>(take());
        zarn::RenderMove(s, col, row, out);
        bool on_screen = col >= 1 && col <= zarn::kScreenWidth && row >= 1 && row <= s.height;
        FUZZ_CHECK(on_screen ? (s.col == col && s.row == row)
                             : (s.col == before_col && s.row == before_row && out.empty()));
        CheckBytes(out, s.terminal);
        break;
      }
      case 3:
        zarn::RenderEraseBack(s, out);
        FUZZ_CHECK(CheckBytes(out, s.terminal) <= 1);
        if (before_col > 1) FUZZ_CHECK(s.col == before_col - 1 && s.row == before_row);
        break;
      case 4:
        zarn::RenderClear(s, out);
        FUZZ_CHECK(s.col == 1 && s.row == 1);
        break;
    }
    if (!s.terminal) FUZZ_CHECK(out.find('\x1b') == std::string::npos);
    FUZZ_CHECK(s.col >= 1 && s.col <= zarn::kScreenWidth);
    FUZZ_CHECK(s.row >= 1 && s.row <= s.height);
  }
  return 0;
}
