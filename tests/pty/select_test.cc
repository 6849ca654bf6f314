// The area prompt, the catalogue and the destination list, on the real
// programs in an 80-column terminal: what the sysop sees row by row, where the
// cursor waits, and what the typed keys leave on the line.
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"
#include "tests/screen_model.h"
#include "tests/screens.h"

namespace {

using namespace std::chrono_literals;
using pty::Cursor;
using pty::Session;

using screens::Entry;
using screens::kPick;
using screens::kPromptRow;
using screens::kWhere;
using screens::Letters;
constexpr int kAnswerColumn = 16;

// What an 80-column screen shows after `stream` is written from the top-left
// corner of a cleared screen of `height` rows: "\n" is a line end, writing
// column 80 moves to the next row at once, and the screen scrolls past its
// bottom row. UTF-8 sequences take one column each. Rows come back without
// trailing blanks, as Session::Row gives them.
struct Expected {
  std::vector<std::string> rows;
  Cursor cursor;
};

Expected Render(std::string_view stream, int height) {
  zarn::ScreenModel m = zarn::ModelScreen(stream, height);
  return {m.rows, {m.row, m.col}};
}

// The screen of the second question: the list, two line ends, the pick line,
// a blank row and the prompt.
Expected ListScreen(std::string_view entries, int height = 25) {
  return Render(std::string(entries) + "\n\n" + std::string(kPick) + "\n\n" +
                    " Area Number : ",
                height);
}

// Waits until `done` holds; fails with the screen once the program has ended
// without it.
::testing::AssertionResult WaitUntil(Session& s, const std::function<bool()>& done,
                                     std::string_view what) {
  return s.WaitUntil(done, what);
}

// The cursor waits right behind " Area Number : " on whatever row.
bool AtPrompt(const Session& s) {
  Cursor c = s.cursor();
  return c.col == kAnswerColumn && s.Row(c.row) == kPromptRow;
}

::testing::AssertionResult WaitForFirstPrompt(Session& s) {
  return WaitUntil(s, [&] { return AtPrompt(s); }, "the first prompt");
}

// The list has been drawn and the second prompt waits, two rows under the
// pick line.
::testing::AssertionResult WaitForSecondPrompt(Session& s) {
  return WaitUntil(
      s,
      [&] {
        Cursor c = s.cursor();
        return AtPrompt(s) && c.row >= 3 && s.Row(c.row - 2) == kPick;
      },
      "the second prompt under the list");
}

// The three rows of the re-prompt: cursor back on `prompt_row`, column 16,
// with a blank row and " Where to buddy?" below it.
::testing::AssertionResult WaitForReprompt(Session& s, int prompt_row) {
  return WaitUntil(
      s,
      [&] {
        return s.cursor() == Cursor{prompt_row, kAnswerColumn} &&
               s.Row(prompt_row + 2) == kWhere;
      },
      "the re-prompt");
}

class SelectTest : public pty::BoardTest {
 protected:
  void SetUp() override { board.MapDrive('C'); }

  // An AreaFile in C:\BBS; `path` is padded to 40 bytes with `filler`, or
  // taken raw when it is 40 bytes already.
  void Area(const std::string& file, std::string_view path, char filler = ' ',
            std::size_t size = pty::kAreaRecordSize) {
    board.WriteAreaFile("c/bbs/" + file, path, filler, size);
  }

  std::unique_ptr<Session> StartPrompt(const std::string& program, int rows = 25) {
    pty::Launch launch = LaunchFor(program, {"C:\\BBS"});
    launch.rows = rows;
    return Start(launch);
  }

  // Starts the program, answers the first question with Enter and waits for
  // the list.
  std::unique_ptr<Session> OpenList(const std::string& program, int rows = 25) {
    auto s = StartPrompt(program, rows);
    EXPECT_TRUE(WaitForFirstPrompt(*s));
    s->Type("\r");
    EXPECT_TRUE(WaitForSecondPrompt(*s));
    return s;
  }

  // Ends a run that waits at a prompt.
  static void Break(Session& s) {
    s.Type("\x03");
    EXPECT_TRUE(s.WaitForExit());
  }
};

using pty::Edition;
using pty::kZarn;
using pty::kZarn10;

// ---------------------------------------------------------------------------
// The worked example: slots 1 to 15, slot 6 empty.

class SelectWorkedExample : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    Area("SYSTEM1.BBS", "C:\\FILES\\UPLOADS\\");
    Area("SYSTEM2.BBS", "C:\\FILES\\GAMES\\");
    Area("SYSTEM3.BBS", "C:\\FILES\\UTILS\\", '\0');
    Area("SYSTEM4.BBS", "C:\\FILES\\DOCS\\");
    Area("SYSTEM5.BBS", "C:\\MISC\\", '\0');
    Area("SYSTEM7.BBS", "C:\\");
    Area("SYSTEM8.BBS", "C:\\FILES\\UPLOADS.NEW\\");
    Area("SYSTEM9.BBS", "C:\\OLD\\PROGRAMS.OLD\\");
    Area("SYSTEM10.BBS", "C:\\TEXT\\");
    Area("SYSTEM11.BBS", "C:\\OLD\\ARCHIVES.OLD\\");
    Area("SYSTEM12.BBS", "C:\\FILES\\MODEMS\\");
    Area("SYSTEM13.BBS", "C:\\FILES\\GIFS\\");
    Area("SYSTEM14.BBS", "C:\\FILES\\WINDOWS\\");
    Area("SYSTEM15.BBS", "C:\\FILES\\UTILS2\\");
    board.MakeDir("c/files/games");
  }
};

TEST_F(SelectWorkedExample, Zarn10ListsBySlotAndRepromptsInPlace) {
  auto s = OpenList(pty::Zarn10Path());
  EXPECT_EQ(s->Row(1),
            " 1 =  UPLOADS    2 =    GAMES    3 =    UTILS    4 =     DOCS    5 =     MISC");
  EXPECT_EQ(s->Row(2), " 7 =      C:\\    8 = UPLOADS.NEW    9 = PROGRAMS.OLD   10 =     TEXT");
  EXPECT_EQ(s->Row(3),
            "11 = ARCHIVES.OLD   12 =   MODEMS   13 =     GIFS   14 =  WINDOWS   15 =   UTILS");
  EXPECT_EQ(s->Row(4), "2");
  EXPECT_EQ(s->Row(5), "");
  EXPECT_EQ(s->Row(6), kPick);
  EXPECT_EQ(s->Row(7), "");
  EXPECT_EQ(s->Row(8), kPromptRow);
  EXPECT_EQ(s->cursor(), (Cursor{8, 16}));
  for (int r = 9; r <= 25; ++r) EXPECT_EQ(s->Row(r), "") << "row " << r;
  const std::vector<std::string> list = s->Rows();

  // An empty answer: blank row 9, " Where to buddy?" on row 10, back to 8,16.
  s->Type("\r");
  ASSERT_TRUE(WaitForReprompt(*s, 8));
  std::vector<std::string> reprompt = list;
  reprompt[9] = std::string(kWhere);
  EXPECT_EQ(s->Rows(), reprompt);

  // More empty answers use the same rows; the x shows they were all taken.
  s->Type("\r\rx");
  ASSERT_TRUE(WaitUntil(*s, [&] { return s->cursor() == Cursor{8, 17}; }, "the echo of x"));
  reprompt[7] = " Area Number : x";
  EXPECT_EQ(s->Rows(), reprompt);

  // The answer's run begins on the row of " Where to buddy?" and covers it.
  s->Type("\x7f" "2\r");
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->Row(8), " Area Number : 2");
  EXPECT_EQ(s->Row(9), "");
  EXPECT_EQ(s->Row(10), " Jumping to Area No. 2 in C:\\FILES\\GAMES !");
  EXPECT_EQ(s->Row(11), "");
  EXPECT_EQ(s->cursor(), (Cursor{12, 1}));
  EXPECT_EQ(s->out(), "");
  EXPECT_EQ(s->exit_code(), 0);
}

TEST_F(SelectWorkedExample, ZarnListsInSearchOrderWithAreaTexts) {
  auto s = OpenList(pty::ZarnPath());
  // SYSTEM1 < SYSTEM10 < ... < SYSTEM15 < SYSTEM2 < ... < SYSTEM9.
  EXPECT_EQ(s->Row(1),
            " 1 =  UPLOADS   10 =     TEXT   11 = ARCHIVES.OLD   12 =   MODEMS   13 =     GIF");
  EXPECT_EQ(s->Row(2),
            "S   14 =  WINDOWS   15 =   UTILS2    2 =    GAMES    3 =    UTILS    4 =     DOC");
  EXPECT_EQ(s->Row(3), "S    5 =     MISC    7 =      C:\\    8 = UPLOADS.NEW    9 = PROGRAMS.OLD");
  // The last entry left the cursor at column 76: a line end, then the two
  // of the pick block, so two blank rows.
  EXPECT_EQ(s->Row(4), "");
  EXPECT_EQ(s->Row(5), "");
  EXPECT_EQ(s->Row(6), kPick);
  EXPECT_EQ(s->Row(7), "");
  EXPECT_EQ(s->Row(8), kPromptRow);
  EXPECT_EQ(s->cursor(), (Cursor{8, 16}));
  for (int r = 9; r <= 25; ++r) EXPECT_EQ(s->Row(r), "") << "row " << r;

  s->Type("7\r");
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->Row(8), " Area Number : 7");
  EXPECT_EQ(s->Row(9), "");
  EXPECT_EQ(s->Row(10), " Jumping to Area No. 7 in C: !");
  EXPECT_EQ(s->out(), "");
  EXPECT_EQ(s->exit_code(), 0);
}

// ---------------------------------------------------------------------------
// The first question.

// What the first question looks like while it waits; the answer's jump is
// in the shared table (tests/screens.h, TypedArea).
TEST_F(SelectTest, FirstPromptStandsUnderTheBanner) {
  Area("SYSTEM7.BBS", "C:\\FILES\\");
  for (const Edition& build : {kZarn, kZarn10}) {
    SCOPED_TRACE(build.name);
    auto s = StartPrompt(build.path());
    ASSERT_TRUE(WaitForFirstPrompt(*s));
    EXPECT_EQ(s->Row(1), "");
    const std::string banner = std::string(" Zarn!   Version ") + build.version + "    -0-0-    ";
    EXPECT_EQ(s->Row(2).substr(0, banner.size()), banner);
    EXPECT_EQ(s->Row(3), "");
    EXPECT_EQ(s->Row(4), "");
    EXPECT_EQ(s->Row(5), " Enter the destination area number or nothing for a list");
    EXPECT_EQ(s->Row(6), "  of possible destinations.");
    EXPECT_EQ(s->Row(7), "");
    EXPECT_EQ(s->Row(8), kPromptRow);
    EXPECT_EQ(s->cursor(), (Cursor{8, 16}));
    Break(*s);
  }
}

TEST_F(SelectTest, FirstAnswerOfSpacesIsAnAreaText) {
  Area("SYSTEM1.BBS", "C:\\FILES\\");
  auto s = StartPrompt(pty::ZarnPath());
  ASSERT_TRUE(WaitForFirstPrompt(*s));
  s->Type("  \r");
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->Row(9), "");
  EXPECT_EQ(s->Row(10), " Could not find C:\\BBS\\SYSTEM  .BBS Boss!");
  EXPECT_EQ(s->Row(11), "");
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(s->Row(r).find("Now reading"), std::string::npos) << "row " << r;
  EXPECT_EQ(s->out(), "");
  EXPECT_EQ(s->exit_code(), 66);
}

// Without a terminal the screen is standard output, so the scan line (gone
// from a terminal once the screen clears) and every trailing blank of the
// list can be read exactly.
TEST_F(SelectTest, EmptyFirstAnswerAnnouncesTheScanThenListsInFull) {
  Area("SYSTEM1.BBS", "C:FILES");  // no backslash: an empty name, still listed
  Area("SYSTEM7.BBS", "C:\\FILES\\", '\0');
  board.MakeDir("c/files");
  pty::Launch launch = LaunchFor(pty::ZarnPath(), {"C:\\BBS"});
  launch.terminal = false;
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  s->Type("\n");
  ASSERT_TRUE(s->WaitForText(std::string(kPick) + "\n\n Area Number : "));
  s->Type("7\n");
  s->CloseInput();
  ASSERT_TRUE(s->WaitForExit());
  std::vector<std::string> lines = pty::SplitLines(s->out());
  ASSERT_GE(lines.size(), 8u);
  lines.erase(lines.begin(), lines.begin() + 7);  // banner and the question
  EXPECT_EQ(lines, (std::vector<std::string>{
                       " Area Number : ",
                       "",
                       " Now reading all SYSTEM*.BBS files in : C:\\BBS\\. Please Wait.",
                       Entry("1", "") + Entry("7", "FILES"),
                       "",
                       std::string(kPick),
                       "",
                       " Area Number : 7",
                       "",
                       " Jumping to Area No. 7 in C:\\FILES !",
                       "",
                   }));
  EXPECT_EQ(s->exit_code(), 0);
}

// ---------------------------------------------------------------------------
// The second question.

TEST_F(SelectTest, SecondPromptWaitsForANewLine) {
  Area("SYSTEM7.BBS", "C:\\FILES\\");
  board.MakeDir("c/files");
  auto s = OpenList(pty::ZarnPath());
  ASSERT_EQ(s->cursor(), (Cursor{5, 16}));
  // The first answer's Enter is not taken for a second, empty one: keys are
  // taken in order, so had it been, the re-prompt would show before the
  // echo of the x.
  s->Type("x");
  ASSERT_TRUE(WaitUntil(*s, [&] { return s->cursor() == Cursor{5, 17}; }, "the echo of x"));
  EXPECT_EQ(s->Row(5), " Area Number : x");
  EXPECT_EQ(s->Row(7), "");
  s->Type("\x7f");
  ASSERT_TRUE(WaitUntil(*s, [&] { return s->cursor() == Cursor{5, 16}; }, "the erase of x"));

  // A line typed and erased again is an empty answer.
  s->Type("ab\x7f\x7f\r");
  ASSERT_TRUE(WaitForReprompt(*s, 5));
  EXPECT_EQ(s->Row(5), kPromptRow);

  // How the run goes on from there is in the shared table (tests/screens.h).
  Break(*s);
}

// Keys typed while the scan runs are kept for the second question, and the
// first line's end is not read twice: "\r7\r" at once is an empty first
// answer and 7 as the second, with no re-prompt between.
TEST_F(SelectTest, TypeAheadGoesToTheSecondQuestionWhole) {
  Area("SYSTEM7.BBS", "C:\\FILES\\");
  board.MakeDir("c/files");
  auto s = StartPrompt(pty::Zarn10Path());
  ASSERT_TRUE(WaitForFirstPrompt(*s));
  s->Type("\r7\r");
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->Row(1), " 7 =    FILES");
  EXPECT_EQ(s->Row(3), kPick);
  EXPECT_EQ(s->Row(5), " Area Number : 7");
  EXPECT_EQ(s->Row(6), "");
  EXPECT_EQ(s->Row(7), " Jumping to Area No. 7 in C:\\FILES !");
  EXPECT_EQ(s->exit_code(), 0);
}

// With the prompt among the last three rows, the first empty answer scrolls
// until the prompt is the fourth row from the bottom; later ones never do.
TEST_F(SelectTest, RepromptNearTheBottomScrollsOnlyOnce) {
  std::string entries;
  for (int n = 1; n <= 12; ++n) {
    const std::string number = std::to_string(n);  // not a temporary: see below
    Area("SYSTEM" + number + ".BBS", "C:\\AREA" + number + "\\");
    entries += Entry(number, "AREA" + number);
  }
  // The list takes rows 1 to 3, so on a tall screen the prompt is on row 7.
  const struct {
    int height;
    int prompt_row;  // after the first empty answer
  } kCases[] = {{7, 4}, {8, 5}, {9, 6}, {10, 7}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("height " + std::to_string(c.height));
    auto s = OpenList(pty::Zarn10Path(), c.height);
    Expected listed = ListScreen(entries, c.height);
    EXPECT_EQ(s->Rows(), listed.rows);
    ASSERT_EQ(s->cursor(), (Cursor{7, 16}));

    s->Type("\r");
    ASSERT_TRUE(WaitForReprompt(*s, c.prompt_row));
    const int scrolled = 7 - c.prompt_row;
    std::vector<std::string> after(listed.rows.begin() + scrolled, listed.rows.end());
    after.resize(static_cast<std::size_t>(c.height));
    after[static_cast<std::size_t>(c.prompt_row + 1)] = std::string(kWhere);
    EXPECT_EQ(s->Rows(), after);

    s->Type("\r\r\rx");
    ASSERT_TRUE(WaitUntil(
        *s, [&] { return s->cursor() == Cursor{c.prompt_row, 17}; }, "the echo of x"));
    after[static_cast<std::size_t>(c.prompt_row - 1)] = " Area Number : x";
    EXPECT_EQ(s->Rows(), after);
    Break(*s);
  }
}

// A hundred areas fill twenty rows, five to a row with no blank row between,
// and put the prompt on the bottom row of a 25-row screen.
TEST_F(SelectTest, HundredAreasPutThePromptOnTheBottomRow) {
  std::string entries;
  for (int n = 0; n < 100; ++n) {
    // Built from a named string: GCC 12 sees a false overlap (-Wrestrict)
    // in "N" + std::to_string(n) once optimising.
    const std::string number = std::to_string(n);
    Area("SYSTEM" + number + ".BBS", "C:\\N" + number + "\\");
    entries += Entry(number, "N" + number);
  }
  board.MakeDir("c/n42");
  auto s = OpenList(pty::Zarn10Path());
  Expected listed = ListScreen(entries);
  EXPECT_EQ(s->Rows(), listed.rows);
  EXPECT_EQ(s->Row(1).substr(0, 29), " 0 =       N0    1 =       N1");
  ASSERT_EQ(s->cursor(), (Cursor{25, 16}));

  s->Type("\r");
  ASSERT_TRUE(WaitForReprompt(*s, 22));
  std::vector<std::string> after(listed.rows.begin() + 3, listed.rows.end());
  after.resize(25);
  after[23] = std::string(kWhere);
  EXPECT_EQ(s->Rows(), after);

  // More empty answers, then 42, whose run scrolls the screen once more:
  // the shared table's RepromptOnTheBottomRow (tests/screens.h).
  Break(*s);
}

// ---------------------------------------------------------------------------
// Line editing, on the first prompt: the shared table (tests/screens.h,
// EditCases) has the keys both keyboards have. A terminal can send a
// character that code page 437 lacks; it is neither taken nor shown.

TEST_F(SelectTest, CharacterOutsideTheCodePageIsIgnored) {
  Area("SYSTEM1.BBS", "C:\\FILES\\");
  auto s = StartPrompt(pty::ZarnPath());
  ASSERT_TRUE(WaitForFirstPrompt(*s));
  s->Type("a\xe2\x82\xac" "b\r");
  ASSERT_TRUE(s->WaitForExit());
  Expected tail = Render(" Area Number : ab\n\n Could not find C:\\BBS\\SYSTEMab.BBS Boss!\n\n", 18);
  std::vector<std::string> rows = s->Rows();
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 7, rows.end()), tail.rows);
  EXPECT_EQ(s->out(), "");
  EXPECT_EQ(s->exit_code(), 66);
}

// The erase across the wrap, looked at before the line is ended: the row
// below is clean and the cursor sits on column 80 of the prompt row.
TEST_F(SelectTest, EraseAcrossTheWrapMovesBackToColumn80) {
  Area("SYSTEM1.BBS", "C:\\FILES\\");
  auto s = StartPrompt(pty::ZarnPath());
  ASSERT_TRUE(WaitForFirstPrompt(*s));
  s->Type(Letters('a', 66));
  ASSERT_TRUE(WaitUntil(*s, [&] { return s->cursor() == Cursor{9, 2}; }, "the wrapped echo"));
  s->Type("\x7f\x7f");
  ASSERT_TRUE(WaitUntil(*s, [&] { return s->cursor() == Cursor{8, 80}; }, "the erase"));
  EXPECT_EQ(s->Row(8), " Area Number : " + Letters('a', 64));
  EXPECT_EQ(s->Row(9), "");
  Break(*s);
}

// ---------------------------------------------------------------------------
// The catalogue rules, each a small board and the list each build draws.

struct CatalogueCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, 40-byte AreaPath
  std::string zarn;    // the entries as written, "\n" for a line end
  std::string zarn10;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

std::string Field(std::string_view path, char filler = ' ') {
  return pty::AreaPathField(path, filler);
}

class SelectCatalogue : public SelectTest,
                        public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(SelectCatalogue, ListsTheDestinations) {
  for (const auto& [file, field] : GetParam().files) Area(file, field);
  for (const Edition& build : {kZarn, kZarn10}) {
    SCOPED_TRACE(build.name);
    auto s = OpenList(build.path());
    Expected expected = ListScreen(std::string_view(build.name) == "zarn" ? GetParam().zarn
                                                                         : GetParam().zarn10);
    EXPECT_EQ(s->Rows(), expected.rows);
    EXPECT_EQ(s->cursor(), expected.cursor);
    Break(*s);
  }
}

const std::string kLetters36 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

INSTANTIATE_TEST_SUITE_P(
    Rules, SelectCatalogue,
    ::testing::Values(
        // SYSTEM03 comes first in the search; zarn10 keeps the later file.
        CatalogueCase{"ThreeAndOhThree",
                      {{"SYSTEM3.BBS", Field("C:\\THREE\\")}, {"SYSTEM03.BBS", Field("C:\\OH3\\")}},
                      Entry("03", "OH3") + Entry("3", "THREE"),
                      Entry("3", "THREE")},
        // Search order: SYSTEM- < SYSTEM < SYSTEM0 < SYSTEM1 < SYSTEMAB; all
        // but SYSTEM1 read as slot 0, and the last of them takes it.
        CatalogueCase{"SlotZeroGoesToTheLastInSearchOrder",
                      {{"SYSTEMAB.BBS", Field("C:\\LETTERS\\")},
                       {"SYSTEM0.BBS", Field("C:\\ZERO\\")},
                       {"SYSTEM.BBS", Field("C:\\PLAIN\\")},
                       {"SYSTEM-.BBS", Field("C:\\DASH\\")},
                       {"SYSTEM1.BBS", Field("C:\\ONE\\")}},
                      Entry("-", "DASH") + Entry("0", "PLAIN") + Entry("0", "ZERO") +
                          Entry("1", "ONE") + Entry("AB", "LETTERS"),
                      Entry("0", "LETTERS") + Entry("1", "ONE")},
        // A path without a drive empties a zarn10 slot filled before it, and
        // is emptied by a hooked one after it; zarn just leaves them out.
        CatalogueCase{"PathWithoutDrive",
                      {{"SYSTEM04.BBS", Field("C:\\FOUR\\")},
                       {"SYSTEM4.BBS", Field("\\NODRIVE\\")},
                       {"SYSTEM5.BBS", Field("C:\\FIVE\\")},
                       {"SYSTEM6.BBS", Field("FILES\\")},
                       {"SYSTEM07.BBS", Field(" C:\\SPACED\\")},
                       {"SYSTEM7.BBS", Field("C:\\SEVEN\\")}},
                      Entry("04", "FOUR") + Entry("5", "FIVE") + Entry("7", "SEVEN"),
                      Entry("5", "FIVE") + Entry("7", "SEVEN")},
        // The zero byte shows blank and counts: a 10-character name, an
        // 18-column entry. A 36-character last segment ending on byte 40
        // makes a 44-column entry; starting on column 51 it is split 30/14.
        CatalogueCase{"BackslashesInTheFiller",
                      {{"SYSTEM1.BBS", Field(std::string("C:\\FILES\\\0JUNKYARD1\\", 20), '\0')},
                       {"SYSTEM2.BBS", Field("C:\\TWO\\")},
                       {"SYSTEM3.BBS", Field("C:\\THREE\\")},
                       {"SYSTEM4.BBS", Field("C:\\" + kLetters36 + "\\")},
                       {"SYSTEM5.BBS", Field("C:\\FIVE\\")}},
                      Entry("1", " JUNKYARD1") + Entry("2", "TWO") + Entry("3", "THREE") +
                          Entry("4", kLetters36) + Entry("5", "FIVE"),
                      Entry("1", " JUNKYARD1") + Entry("2", "TWO") + Entry("3", "THREE") +
                          Entry("4", kLetters36) + Entry("5", "FIVE")},
        // No backslash behind the drive: an empty name, listed as 8 blanks.
        CatalogueCase{"NoBackslashBehindTheDrive",
                      {{"SYSTEM1.BBS", Field("C:FILES")},
                       {"SYSTEM2.BBS", Field("C:/BBS/FILES/")},
                       {"SYSTEM3.BBS", Field("C:FILES\\")},
                       {"SYSTEM4.BBS", Field("C:\\FILES")},
                       {"SYSTEM5.BBS", Field("C:", '\0')},
                       {"SYSTEM6.BBS", Field("C:\\SIX\\")}},
                      Entry("1", "") + Entry("2", "") + Entry("3", "C:FILES\\") +
                          Entry("4", "C:\\") + Entry("5", "") + Entry("6", "SIX"),
                      Entry("1", "") + Entry("2", "") + Entry("3", "C:FILES\\") +
                          Entry("4", "C:\\") + Entry("5", "") + Entry("6", "SIX")},
        // Row ends: an entry ending on column 70 leaves the cursor on 71 and
        // gets a line end; one ending on 69 does not, and the next entry
        // starts on 70 and is split.
        CatalogueCase{"RowEnds",
                      {{"SYSTEM1.BBS", Field("C:\\DOWNLOAD\\")},
                       {"SYSTEM2.BBS", Field("C:\\B\\")},
                       {"SYSTEM3.BBS", Field("C:\\C\\")},
                       {"SYSTEM4.BBS", Field("C:\\FOURTEEN_CHARS\\")},
                       {"SYSTEM5.BBS", Field("C:\\E\\")},
                       {"SYSTEM6.BBS", Field("C:\\F\\")},
                       {"SYSTEM7.BBS", Field("C:\\G\\")},
                       {"SYSTEM8.BBS", Field("C:\\THIRTEENCHARS\\")},
                       {"SYSTEM9.BBS", Field("C:\\I\\")}},
                      Entry("1", "DOWNLOAD") + Entry("2", "B") + Entry("3", "C") +
                          Entry("4", "FOURTEEN_CHARS") + "\n" + Entry("5", "E") +
                          Entry("6", "F") + Entry("7", "G") + Entry("8", "THIRTEENCHARS") +
                          Entry("9", "I"),
                      Entry("1", "DOWNLOAD") + Entry("2", "B") + Entry("3", "C") +
                          Entry("4", "FOURTEEN_CHARS") + "\n" + Entry("5", "E") +
                          Entry("6", "F") + Entry("7", "G") + Entry("8", "THIRTEENCHARS") +
                          Entry("9", "I")},
        // A 9-character name pushes the fifth entry to column 66: 15 columns
        // there, its last blank on the next row.
        CatalogueCase{"EntryStartingOnColumn66",
                      {{"SYSTEM1.BBS", Field("C:\\A\\")},
                       {"SYSTEM2.BBS", Field("C:\\B\\")},
                       {"SYSTEM3.BBS", Field("C:\\C\\")},
                       {"SYSTEM4.BBS", Field("C:\\NINECHARS\\")},
                       {"SYSTEM5.BBS", Field("C:\\E\\")},
                       {"SYSTEM6.BBS", Field("C:\\F\\")}},
                      Entry("1", "A") + Entry("2", "B") + Entry("3", "C") +
                          Entry("4", "NINECHARS") + Entry("5", "E") + Entry("6", "F"),
                      Entry("1", "A") + Entry("2", "B") + Entry("3", "C") +
                          Entry("4", "NINECHARS") + Entry("5", "E") + Entry("6", "F")},
        // Nothing hooked: the pick line on row 3, the prompt on row 5.
        CatalogueCase{"EmptyList",
                      {{"SYSTEM1.BBS", Field("\\FILES\\")},
                       {"SYSTEM2.BBS", Field("FILES\\")},
                       {"SYSTEM3.BBS", Field(" C:\\FILES\\")}},
                      "",
                      ""},
        // -1 has no zarn10 slot, $A reads as slot 10.
        CatalogueCase{"SignedAndHexAreaTexts",
                      {{"SYSTEM-1.BBS", Field("C:\\MINUS\\")},
                       {"SYSTEM$A.BBS", Field("C:\\HEX\\")},
                       {"SYSTEM1.BBS", Field("C:\\ONE\\")}},
                      Entry("$A", "HEX") + Entry("-1", "MINUS") + Entry("1", "ONE"),
                      Entry("1", "ONE") + Entry("10", "HEX")},
        // Names come as DOS shows them, upper-cased; the AreaPath is kept as
        // it is written.
        CatalogueCase{"LowerCaseFileNames",
                      {{"system7.bbs", Field("c:\\files\\seven\\")},
                       {"systemxy.bbs", Field("C:\\XY\\")}},
                      Entry("7", "seven") + Entry("XY", "XY"),
                      Entry("0", "XY") + Entry("7", "seven")}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) {
      return std::string(info.param.name);
    });

// zarn has room for 255 entries: the first 255 AreaFiles in search order,
// one of them without a drive and so not shown, and nothing of the rest.
// An area past the list can still be typed.
TEST_F(SelectTest, ZarnListsAtMost255AreaFiles) {
  const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string entries;
  for (int i = 0; i < 260; ++i) {
    std::string text{digits[static_cast<std::size_t>(i / 36)],
                     digits[static_cast<std::size_t>(i % 36)]};
    if (i == 5) {
      Area("SYSTEM" + text + ".BBS", "\\NODRIVE\\");
      continue;
    }
    Area("SYSTEM" + text + ".BBS", "C:\\BBS\\A" + text + "\\");
    if (i < 255) entries += Entry(text, "A" + text);
  }
  board.MakeDir("c/bbs/A73");
  auto s = OpenList(pty::ZarnPath());
  Expected expected = ListScreen(entries);
  EXPECT_EQ(s->Rows(), expected.rows);
  EXPECT_EQ(s->cursor(), expected.cursor);
  // The last row of the list ends with the 255th file; the 256th (73) is not
  // shown.
  EXPECT_EQ(s->Row(21), "6Z =      A6Z   70 =      A70   71 =      A71   72 =      A72");
  EXPECT_EQ(s->Row(22), "");
  // Typing 73 there, the run's lines scroll the screen: the shared table's
  // List255AreaFiles (tests/screens.h).
  Break(*s);
}

}  // namespace
