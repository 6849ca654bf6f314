// Esc typed together with the next key, as a fast typist or a terminal
// multiplexer sends them: the Esc still erases the line, and the key after
// it still counts, unless the two begin a cursor or function key's sequence.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

bool Shows(const Session& s, std::string_view text) {
  for (const std::string& row : s.Rows())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

struct BurstCase {
  const char* name;
  std::string burst;   // typed in one write after "abc" shows, then Enter
  std::string answer;  // as the prompt row and the report show it
};

void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class EscBurst : public BoardTest, public ::testing::WithParamInterface<BurstCase> {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM1.BBS", "C:\\FILES\\");
  }

  // The program waiting at its first prompt with "abc" typed and shown.
  std::unique_ptr<Session> AbcTyped(const Edition& e) {
    auto s = Start(LaunchFor(e.path(), {"C:\\BBS"}));
    EXPECT_TRUE(s->WaitForText(" Area Number : "));
    s->Type("abc");
    EXPECT_TRUE(s->WaitUntil([&] { return s->cursor() == Cursor{8, 19}; }, "the echo of abc"));
    return s;
  }
};

TEST_P(EscBurst, EscErasesAndTheNextKeyCounts) {
  const BurstCase& c = GetParam();
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    auto s = AbcTyped(e);
    if (HasFatalFailure() || HasFailure()) return;
    s->Type(c.burst + "\r");
    // A line that lost everything would be an empty answer, which brings
    // the list and a second prompt: the run is then ended with the break.
    ASSERT_TRUE(s->WaitUntil([&] { return Shows(*s, "Boss!") || Shows(*s, "Pick an area"); },
                             "the report, or the list"));
    if (Shows(*s, "Pick an area")) s->Type("\x03");
    ASSERT_TRUE(s->WaitForExit());
    EXPECT_EQ(s->Row(8), " Area Number : " + c.answer) << s->ScreenDump();
    EXPECT_EQ(s->Row(10), " Could not find C:\\BBS\\SYSTEM" + c.answer + ".BBS Boss!")
        << s->ScreenDump();
    EXPECT_EQ(s->exit_code(), kAreaFileMissingStatus);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, EscBurst,
    ::testing::Values(BurstCase{"EscAndADigit", "\x1b" "7", "7"},
                      BurstCase{"EscAndALetter", "\x1bq", "q"},
                      BurstCase{"EscAndPunctuation", "\x1b~", "~"},
                      BurstCase{"EscEscAndADigit", "\x1b\x1b" "7", "7"},
                      BurstCase{"EscAndACodePageCharacter", "\x1b\xc3\xa9", "\xc3\xa9"},
                      BurstCase{"EscAndBackspace", "\x1b\x7f" "7", "7"},
                      BurstCase{"EscAndCtrlZ", "\x1b\x1a" "7", "7"},
                      BurstCase{"EscDigitsAndMore", "\x1b" "12\x1b" "3", "3"},
                      // Still whole sequences, never Esc: the line stays.
                      BurstCase{"CursorUp", "\x1b[A", "abc"},
                      BurstCase{"F1", "\x1bOP", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc and the break key at once: the line is erased, then the break ends
// the run as it does at any prompt.
TEST_F(EscBurst, EscAndTheBreakKey) {
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    auto s = AbcTyped(e);
    if (HasFatalFailure() || HasFailure()) return;
    s->Type("\x1b\x03");
    ASSERT_TRUE(s->WaitForExit());
    EXPECT_EQ(s->Row(8), " Area Number : ^C") << s->ScreenDump();
    EXPECT_EQ(s->exit_code(), 255);
  }
}

}  // namespace
}  // namespace pty
