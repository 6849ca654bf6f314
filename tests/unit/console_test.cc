// What the screen shows and where the cursor goes, and how key bytes read.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/glyphs.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace zarn {
namespace {

// Gives one byte's glyph as a string of its own. The result can be several bytes long, since
// glyphs beyond ASCII come out as UTF-8.
std::string Glyph(unsigned char byte) {
  std::string out;
  AppendGlyph(out, byte);
  return out;
}

TEST(Glyphs, EveryByteIsOnePrintableGlyph) {
  EXPECT_EQ(Glyph('A'), "A");
  EXPECT_EQ(Glyph(0), " ");
  EXPECT_EQ(Glyph(27), "\u2190");
  EXPECT_EQ(Glyph(10), "\u25D9");
  EXPECT_EQ(Glyph(0x7F), "\u2302");
  EXPECT_EQ(Glyph(0xB0), "\u2591");
  EXPECT_EQ(Glyph(0xFF), "\u00A0");
  for (int b = 0; b < 256; ++b) {
    // The casts below matter where char is signed: a lead byte such as 0xE2 would compare as
    // negative. An empty glyph fails too, because g[0] is then the terminating zero.
    std::string g = Glyph(static_cast<unsigned char>(b));
    // Nothing a board file holds may reach the terminal as a control code.
    EXPECT_GE(static_cast<unsigned char>(g[0]), 0x20) << b;
    EXPECT_NE(static_cast<unsigned char>(g[0]), 0x7F) << b;
  }
  EXPECT_EQ(Cp437FromUnicode(U'\u00E9'), 0x82);
  EXPECT_EQ(Cp437FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), -1);
  // -1 does not only mean that the code page lacks the character: ASCII gives it too, so a caller
  // has to deal with ASCII separately.
  EXPECT_EQ(Cp437FromUnicode(U'A'), -1);
}

// Columns count from 1, so 79 characters leave the cursor on column 80. The next one fills the
// row, and the line end is written at once: many terminals hold back their own wrap until another
// character comes, and the tracked position would then differ from the real one.
TEST(ScreenTracking, WritingColumnEightyEndsTheRowAtOnce) {
  Screen s;
  std::string out;
  RenderText(s, std::string(79, 'x'), out);
  EXPECT_EQ(s.col, 80);
  RenderText(s, "y", out);
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.col, 1);
  EXPECT_EQ(out.substr(out.size() - 3), "y\r\n");
  RenderText(s, "\a ab", out);
  EXPECT_EQ(s.col, 4);  // the bell takes no column
}

TEST(ScreenTracking, TheBottomRowScrollsAndMovesStayOnScreen) {
  Screen s;
  s.height = 5;
  std::string out;
  // Four line ends reach row 5; the other five scroll and leave the row where it is.
  for (int i = 0; i < 9; ++i) RenderLineEnd(s, out);
  EXPECT_EQ(s.row, 5);
  out.clear();
  // The arguments are column, then row. From row 5, column 1 the way to column 16, row 2 is three
  // up and fifteen right, written as relative moves.
  RenderMove(s, 16, 2, out);
  EXPECT_EQ(out, "\x1b[3A\x1b[15C");
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.col, 16);
  out.clear();
  // Row 0, column 81 and row 6 of a five-row screen are each refused: nothing is written and the
  // tracked position stays.
  RenderMove(s, 16, 0, out);
  RenderMove(s, 81, 1, out);
  RenderMove(s, 1, 6, out);
  EXPECT_EQ(out, "");
  EXPECT_EQ(s.row, 2);
}

TEST(ScreenTracking, EraseStepsBackAcrossAWrappedRow) {
  Screen s;
  std::string out;
  RenderText(s, std::string(80, 'x'), out);
  ASSERT_EQ(s.col, 1);
  // The full row had put the cursor at row 2, column 1, so the erase has to return to column 80 of
  // the row above.
  RenderEraseBack(s, out);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.col, 80);
  RenderEraseBack(s, out);
  EXPECT_EQ(s.col, 79);
}

// Without a terminal a full row ends in a bare line feed, and clearing or moving writes nothing.
TEST(ScreenTracking, APlainStreamGetsNoCursorSequences) {
  Screen s;
  s.terminal = false;
  std::string out;
  RenderText(s, std::string(80, 'x'), out);
  RenderClear(s, out);
  RenderMove(s, 16, 1, out);
  EXPECT_EQ(out, std::string(80, 'x') + "\n");
}

// Bytes as a terminal sends them; a gap is a pause longer than Esc waits.
struct Typed {
  std::deque<int> bytes;
  // Plays the part of a read with a time limit, where a negative wait means without limit. Once
  // the bytes are used up it reports the end of input, whatever the wait, so Decode's loop comes
  // to an end.
  int Next(int wait_ms) {
    if (bytes.empty()) return kInputEnd;
    int b = bytes.front();
    // A wait without limit outlasts a pause, so the mark is dropped and the next entry taken. A
    // limited wait instead uses up the mark and returns it, which is how {27, kNoByte, 'a'}
    // becomes the Esc key and then a separate "a".
    if (b == kNoByte && wait_ms < 0) {
      bytes.pop_front();
      return Next(wait_ms);
    }
    bytes.pop_front();
    return b;
  }
};

// Feeds the bytes through ReadKey until the end of input, which is not added to the result. The
// reader holds a reference to typed, so typed must outlive it.
std::vector<Key> Decode(std::initializer_list<int> bytes, bool lf_enter = false) {
  Typed typed{std::deque<int>(bytes)};
  KeyReader reader{[&typed](int wait) { return typed.Next(wait); }, lf_enter};
  std::vector<Key> keys;
  for (;;) {
    Key k = ReadKey(reader);
    if (k.kind == KeyKind::kEnd) return keys;
    keys.push_back(k);
  }
}

// Spells the keys out as one string so that a case can be compared at a glance. Characters go in
// as their code page 437 byte, which is why a typed e acute is expected as \x82 and not as UTF-8.
std::string Kinds(const std::vector<Key>& keys) {
  std::string s;
  for (const Key& k : keys) {
    switch (k.kind) {
      case KeyKind::kChar: s += static_cast<char>(k.byte); break;
      case KeyKind::kEnter: s += "<enter>"; break;
      case KeyKind::kEraseOne: s += "<bs>"; break;
      case KeyKind::kEraseAll: s += "<clear>"; break;
      case KeyKind::kBreak: s += "<break>"; break;
      case KeyKind::kIgnored: s += "<->"; break;
      case KeyKind::kEnd: s += "<end>"; break;
    }
  }
  return s;
}

// A byte that breaks off a sequence is not lost but read again as a key. In {27, '[', '1', 1, 'x'}
// the unfinished sequence gives one ignored key, the 1 then counts as Ctrl-A and clears, and x
// follows.
TEST(KeyDecoding, TurnsKeyboardBytesIntoLineKeys) {
  struct Case {
    const char* what;
    // The list does not own its bytes. They live as long as the table only because they are
    // written directly in its initializer.
    std::initializer_list<int> bytes;
    // Chooses which byte is Enter: when false the carriage return is and a line feed is ignored,
    // when true the other way round, so a CR LF pair gives one Enter either way.
    bool lf_enter;
    std::string keys;
  } cases[] = {
      {"text and enter", {'7', '\r'}, false, "7<enter>"},
      {"a line feed on a terminal", {'\n'}, false, "<->"},
      {"lines from a pipe", {'7', '\r', '\n'}, true, "7<-><enter>"},
      {"erase keys", {127, 8, 19, 1}, false, "<bs><bs><bs><clear>"},
      {"esc alone", {27, kNoByte, 'a'}, false, "<clear>a"},
      {"esc esc", {27, 27, kNoByte}, false, "<clear><clear>"},
      {"cursor up", {27, '[', 'A', 'x'}, false, "<->x"},
      {"F1 in SS3 form", {27, 'O', 'P', 'x'}, false, "<->x"},
      {"F5", {27, '[', '1', '5', '~', 'x'}, false, "<->x"},
      {"broken sequence", {27, '[', '1', kNoByte, 'x'}, false, "<->x"},
      {"sequence cut by a control", {27, '[', '1', 1, 'x'}, false, "<-><clear>x"},
      {"function key cut short", {27, 'O', kNoByte, 'x'}, false, "<->x"},
      {"function key cut by a digit", {27, 'O', '7'}, false, "<->7"},
      {"function key cut by the end", {27, 'O'}, false, "<->"},
      // Esc and, at once, a byte that starts no sequence: the Esc key, then
      // that byte's key, as when typed apart.
      {"esc and a digit at once", {'a', 'b', 'c', 27, '7'}, false, "abc<clear>7"},
      {"esc and a letter at once", {27, 'q', 'x'}, false, "<clear>qx"},
      {"esc and a space", {27, ' '}, false, "<clear> "},
      {"esc and a tilde", {27, '~'}, false, "<clear>~"},
      {"esc and enter", {27, '\r'}, false, "<clear><enter>"},
      {"esc and backspace", {27, 127}, false, "<clear><bs>"},
      {"esc and ctrl-a", {27, 1}, false, "<clear><clear>"},
      {"esc and ctrl-c", {27, 3}, false, "<clear><break>"},
      {"esc and ctrl-z", {27, 26, 'x'}, false, "<clear><->x"},
      {"esc and utf-8", {27, 0xC3, 0xA9}, false, "<clear>\x82"},
      {"esc and a line from a pipe", {27, '7', '\n'}, true, "<clear>7<enter>"},
      {"esc, esc and a digit", {27, 27, '7'}, false, "<clear><clear>7"},
      {"esc at the end", {'a', 27}, false, "a<clear>"},
      {"controls and ctrl-z", {26, 28, 17, 7, 'x'}, false, "<-><-><-><->x"},
      {"ctrl-c", {3}, false, "<break>"},
      {"utf-8 e acute", {0xC3, 0xA9}, false, "\x82"},
      {"utf-8 euro has no glyph", {0xE2, 0x82, 0xAC, 'x'}, false, "<->x"},
      {"stray continuation", {0xA9, 'x'}, false, "<->x"},
      {"truncated utf-8", {0xC3, 'x'}, false, "<->x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Kinds(Decode(c.bytes, c.lf_enter)), c.keys) << c.what;
}

// The DOS edition's keys, as int 16h gives them: AL the character, AH the
// scan code.
TEST(KeyDecoding, TurnsBiosKeysIntoLineKeys) {
  struct Case {
    const char* what;
    // Both values are needed: character 0 is a break with scan code 0 but an ignored key with
    // another, and 0xE0 is a letter with scan code 0 but a grey key with 0x4B.
    int ascii, scan;
    std::string keys;
  } cases[] = {
      {"a digit", '7', 0x08, "7"},
      {"Enter", '\r', 0x1C, "<enter>"},
      {"keypad Enter", '\r', 0xE0, "<enter>"},
      {"Ctrl-Enter is a line feed, ignored", '\n', 0x1C, "<->"},
      {"Backspace", 8, 0x0E, "<bs>"},
      {"Ctrl-S", 19, 0x1F, "<bs>"},
      {"Ctrl-Backspace", 127, 0x0E, "<bs>"},
      {"Esc", 27, 0x01, "<clear>"},
      {"Ctrl-A", 1, 0x1E, "<clear>"},
      {"Ctrl-C", 3, 0x2E, "<break>"},
      {"the BIOS's Ctrl-Break mark", 0, 0, "<break>"},
      {"F1", 0, 0x3B, "<->"},
      {"cursor left", 0, 0x4B, "<->"},
      {"grey cursor left", 0xE0, 0x4B, "<->"},
      {"Alt+224 on the keypad", 0xE0, 0, "\xE0"},
      {"Ctrl-Z", 26, 0x2C, "<->"},
      {"Tab", 9, 0x0F, "<->"},
      {"a code page 437 letter", 0x82, 0, "\x82"},
      {"space", ' ', 0x39, " "},
  };
  // BiosKey turns one key press into one Key with no reader or waiting involved; the braces make
  // it a list of one for Kinds.
  for (const Case& c : cases) EXPECT_EQ(Kinds({BiosKey(c.ascii, c.scan)}), c.keys) << c.what;
}

}  // namespace
}  // namespace zarn
