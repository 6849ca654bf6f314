// The 80-column PC screen as the program tracks it, and the terminal bytes
// that make a real terminal show the same.
#pragma once

#include <string>
#include <string_view>

namespace zarn {

inline constexpr int kScreenWidth = 80;

struct Screen {
  int row = 1;  // 1-based; the run's starting row is unknown, so moves are relative
  int col = 1;
  int height = 25;
  /// False when the screen is a plain output stream: then no cursor
  /// sequences are sent and a line end is a bare LF.
  bool terminal = true;
};

/// Appends to `out` the bytes that show `text` at the cursor and moves the
/// cursor: every byte is one glyph column except the bell, which rings and
/// takes none; writing column 80 ends the row at once, whatever the
/// terminal's own width, as the PC screen did.
void RenderText(Screen& s, std::string_view text, std::string& out);

/// Column 1 of the next row; on the bottom row the screen scrolls.
void RenderLineEnd(Screen& s, std::string& out);

/// Moves to (col, row) with relative moves; a place off the screen leaves
/// the cursor where it is.
void RenderMove(Screen& s, int col, int row, std::string& out);

/// Blanks the character before the cursor and steps back onto it, across
/// the start of a row if need be (line input's Backspace).
void RenderEraseBack(Screen& s, std::string& out);

/// Blank screen, cursor at column 1 of row 1.
void RenderClear(Screen& s, std::string& out);

}  // namespace zarn
