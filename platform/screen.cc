// Terminal sequences sent (all relative but the clear, which is absolute
// by nature):
//   CR LF      line end          ESC [ n A/B/C/D  cursor up/down/right/left
//   BS SP BS   erase back        ESC [ 80 G       column 80
//   ESC [ K    erase to the end of the row
//   ESC [ H ESC [ 2 J  clear the screen
#include "platform/screen.h"

#include "platform/glyphs.h"

namespace zarn {
namespace {

void Relative(std::string& out, int n, char up, char down) {
  if (n == 0) return;
  out += "\x1b[";
  out += std::to_string(n < 0 ? -n : n);
  out += n < 0 ? up : down;
}

}  // namespace

void RenderLineEnd(Screen& s, std::string& out) {
  out += s.terminal ? "\r\n" : "\n";
  s.col = 1;
  if (s.row < s.height) ++s.row;
}

void RenderText(Screen& s, std::string_view text, std::string& out) {
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == 7) {
      out += '\a';
      continue;
    }
    AppendGlyph(out, byte);
    if (++s.col > kScreenWidth) RenderLineEnd(s, out);
  }
}

void RenderMove(Screen& s, int col, int row, std::string& out) {
  if (col < 1 || col > kScreenWidth || row < 1 || row > s.height) return;
  if (s.terminal) {
    Relative(out, row - s.row, 'A', 'B');
    Relative(out, col - s.col, 'D', 'C');
  }
  s.row = row;
  s.col = col;
}

void RenderEraseBack(Screen& s, std::string& out) {
  if (s.col > 1) {
    if (s.terminal) out += "\b \b";
    --s.col;
    return;
  }
  if (s.row <= 1) return;
  // The character sits in column 80 of the row above: the row was ended
  // when it was written, so step up and clear that last column.
  if (s.terminal) out += "\x1b[A\x1b[80G\x1b[K";
  --s.row;
  s.col = kScreenWidth;
}

void RenderClear(Screen& s, std::string& out) {
  if (s.terminal) out += "\x1b[H\x1b[2J";
  s.row = 1;
  s.col = 1;
}

}  // namespace zarn
