// What an 80-column screen shows after `stream` is written from the top-left
// corner of a cleared screen of `height` rows, as both editions' screens are
// stated: "\n" is a line end, writing column 80 moves to the next row at
// once, and the screen scrolls past its bottom row. UTF-8 sequences take one
// column each. Rows come back without trailing blanks; the cursor (1-based)
// is where the next character goes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct ScreenModel {
  std::vector<std::string> rows;
  int row = 1;
  int col = 1;
};

inline ScreenModel ModelScreen(std::string_view stream, int height) {
  constexpr int kWidth = 80;
  std::vector<std::string> rows(1);
  int col = 1;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    char c = stream[i];
    if (c == '\n') {
      rows.emplace_back();
      col = 1;
      continue;
    }
    rows.back() += c;
    // Continuation bytes belong to the column their lead byte took.
    while (i + 1 < stream.size() && (static_cast<unsigned char>(stream[i + 1]) & 0xC0) == 0x80)
      rows.back() += stream[++i];
    if (++col > kWidth) {
      rows.emplace_back();
      col = 1;
    }
  }
  ScreenModel m;
  std::size_t first = rows.size() > static_cast<std::size_t>(height)
                          ? rows.size() - static_cast<std::size_t>(height)
                          : 0;
  for (std::size_t r = first; r < rows.size(); ++r) {
    std::string row = rows[r];
    while (!row.empty() && row.back() == ' ') row.pop_back();
    m.rows.push_back(row);
  }
  m.row = static_cast<int>(rows.size() - first);
  m.col = col;
  m.rows.resize(static_cast<std::size_t>(height));
  return m;
}

}  // namespace zarn
