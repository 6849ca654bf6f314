// The area jump as the sysop sees it: the jump line, the description line,
// the failure reports, and the directory the run leaves behind (what
// ZARN_CWD_FILE records, which the shell integration then follows).
//
// Every run here is given both parameters, so no prompt is involved: the
// screen is the banner (rows 1 to 3), the jump line on row 4 and whatever
// follows it. The jumps that look the same on DOS are in the shared table
// (tests/screens.h); these are the ones that only a host shows: names in
// any case on disk, board text that would be a terminal's escape sequence,
// the reason line's words.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"
#include "tests/screens.h"

namespace pty {
namespace {

using namespace std::string_literals;

// Code page 437 glyphs of the control bytes that board text may carry.
constexpr const char* kEscGlyph = "\u2190";       // 27  ←
constexpr const char* kLineFeedGlyph = "\u25D9";  // 10  ◙


// A text of `n` characters in which every cut point looks different, so a
// description cut at the wrong length shows.
std::string Marked(std::size_t n) {
  static constexpr std::string_view kCycle =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += kCycle[i % kCycle.size()];
  return text;
}

using screens::Jump;

// The 40 bytes of an AreaPath field spelled out: `path`, then `filler`.
std::string Field(std::string_view path, char filler) { return AreaPathField(path, filler); }

class JumpTest : public BoardTest {
 protected:
  // A run of `program` on the board, started in `start_dir` (relative to the
  // board's root), recording its final directory in CwdFilePath().
  Launch JumpLaunch(const Edition& program, const std::vector<std::string>& params,
                    const std::string& start_dir = "") {
    Launch launch = LaunchFor(program.path(), params);
    launch.cwd = HostDir(start_dir);
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    return launch;
  }

  // The host path the program must record for `rel` below the board's root.
  std::string HostDir(const std::string& rel) const {
    return rel.empty() ? board.root().string() : board.Path(rel).string();
  }

  // Rows 1 to 3 are the banner; rows 4 and on must be `rows`, then blank to
  // the bottom; the cursor must be at `cursor`.
  static void ExpectScreen(const Session& s, const Edition& program,
                           const std::vector<std::string>& rows, Cursor cursor) {
    SCOPED_TRACE(s.ScreenDump());
    EXPECT_EQ(s.Row(1), "");
    EXPECT_EQ(s.Row(2).rfind(std::string(" Zarn!   Version ") + program.version + "    -0-0-    ", 0), 0u)
        << s.Row(2);
    EXPECT_EQ(s.Row(3), "");
    std::vector<std::string> expected = rows;
    expected.resize(static_cast<std::size_t>(s.rows() - 3));
    std::vector<std::string> all = s.Rows();
    std::vector<std::string> seen(all.begin() + 3, all.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.cursor(), cursor);
  }

  // A clean end: nothing on stdout or stderr, status 0, the terminal as it was.
  static void ExpectCleanEnd(const Session& s) {
    EXPECT_EQ(s.exit_code(), 0);
    EXPECT_EQ(s.out(), "");
    EXPECT_EQ(s.err(), "");
    EXPECT_TRUE(SameTerminalSettings(s.settings_before(), s.SettingsNow()));
  }

  // The failure report alone on stdout, one line in words on stderr holding
  // each of `err_has` ("{root}" standing for the board's root) and no raw
  // control byte, the code as exit status, the terminal as it was.
  void ExpectFailure(const Session& s, int code, const std::vector<std::string>& err_has) {
    EXPECT_TRUE(IsFailureLine(s.out(), code)) << "stdout: " << s.out();
    EXPECT_EQ(s.exit_code(), code);
    ASSERT_FALSE(s.err().empty());
    EXPECT_EQ(s.err().find('\n'), s.err().size() - 1) << "stderr: " << s.err();
    std::string_view line(s.err().data(), s.err().size() - 1);
    auto raw = std::find_if(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    EXPECT_EQ(raw, line.end()) << "raw control byte at " << (raw - line.begin())
                               << " on stderr: " << s.err();
    for (std::string part : err_has) {
      if (part.starts_with("{root}")) part.replace(0, 6, board.root().string());
      EXPECT_NE(s.err().find(part), std::string::npos)
          << "stderr lacks \"" << part << "\": " << s.err();
    }
    EXPECT_TRUE(SameTerminalSettings(s.settings_before(), s.SettingsNow()));
  }

  void ExpectRecorded(const std::string& rel) {
    EXPECT_EQ(ReadCwdFile(), std::optional<std::string>(HostDir(rel)));
  }
};

// ---------------------------------------------------------------------------
// A jump that works: jump line, description line, empty lines; the recorded
// directory is the host directory the area maps to, whatever case the board's
// directories and its dir.bbs have on disk.

struct JumpCase {
  const char* name;
  Edition program;
  std::string area;                  // the area_number parameter
  std::string area_file;             // below c/bbs
  std::string area_path;             // AreaPath, space filler
  std::vector<std::string> dirs;     // made below c/
  std::vector<std::pair<std::string, std::string>> descriptions;  // file below c/, content
  std::string jump_dir;              // as the jump line shows it
  std::optional<std::string> description;  // the description line, if any
  std::string recorded;              // below the board's root
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpLands : public JumpTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpLands, ShowsTheAreaAndRecordsItsDirectory) {
  const JumpCase& c = GetParam();
  board.MapDrive('C');
  board.WriteAreaFile("c/bbs/" + c.area_file, c.area_path);
  for (const std::string& dir : c.dirs) board.MakeDir("c/" + dir);
  for (const auto& [file, content] : c.descriptions) board.WriteFile("c/" + file, content);

  auto s = Run(JumpLaunch(c.program, {"C:\\BBS", c.area}));

  if (c.description) {
    ExpectScreen(*s, c.program, {Jump(c.area, c.jump_dir), *c.description, "", ""}, {8, 1});
  } else {
    ExpectScreen(*s, c.program, {Jump(c.area, c.jump_dir), ""}, {6, 1});
  }
  ExpectCleanEnd(*s);
  ExpectRecorded(c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Jump, JumpLands,
    ::testing::Values(
        JumpCase{"MixedCaseTreeUpperDescription", kZarn, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\FILES\\", {"bbs/Files"}, {{"bbs/Files/DIR.BBS", "Shouting\r\n"}},
                 "C:\\BBS\\FILES", " - Shouting", "c/bbs/Files"},
        JumpCase{"Zarn10MixedCaseDescription", kZarn10, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\FILES\\", {"bbs/Files"}, {{"bbs/Files/Dir.Bbs", "Mixed\r\n"}},
                 "C:\\BBS\\FILES", " - Mixed", "c/bbs/Files"},
        JumpCase{"NoDescription", kZarn, "7", "SYSTEM7.BBS", "C:\\BBS\\FILES\\",
                 {"bbs/files"}, {}, "C:\\BBS\\FILES", std::nullopt, "c/bbs/files"},
        JumpCase{"Zarn10NoDescription", kZarn10, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\FILES\\", {"bbs/FILES"}, {}, "C:\\BBS\\FILES", std::nullopt,
                 "c/bbs/FILES"},
        // A description elsewhere on the board must not be shown for an area
        // that has none.
        JumpCase{"DescriptionOnlyInTheSystemArea", kZarn, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\FILES\\", {"bbs/FILES"}, {{"bbs/dir.bbs", "Not this one\r\n"}},
                 "C:\\BBS\\FILES", std::nullopt, "c/bbs/FILES"},
        JumpCase{"Zarn10AreaZeroShowsZero", kZarn10, "0", "SYSTEM.BBS",
                 "C:\\BBS\\UP\\", {"bbs/UP"}, {}, "C:\\BBS\\UP", std::nullopt, "c/bbs/UP"},
        JumpCase{"AreaTextShownAsGiven", kZarn, "07", "SYSTEM07.BBS",
                 "C:\\BBS\\FILES\\", {"bbs/FILES"}, {}, "C:\\BBS\\FILES", std::nullopt,
                 "c/bbs/FILES"},
        // Both spellings on disk: the exact one wins, else the first in byte
        // order, and the description comes from the directory actually entered.
        JumpCase{"ExactCaseDirectoryWins", kZarn, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\Files\\", {"bbs/FILES", "bbs/Files", "bbs/files"},
                 {{"bbs/FILES/dir.bbs", "upper"}, {"bbs/Files/dir.bbs", "exact"},
                  {"bbs/files/dir.bbs", "lower"}},
                 "C:\\BBS\\Files", " - exact", "c/bbs/Files"},
        JumpCase{"FirstCaseVariantInByteOrder", kZarn, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\FiLeS\\", {"bbs/files", "bbs/FILES"},
                 {{"bbs/FILES/dir.bbs", "upper"}, {"bbs/files/dir.bbs", "lower"}},
                 "C:\\BBS\\FiLeS", " - upper", "c/bbs/FILES"},
        JumpCase{"ExactDescriptionNameWins", kZarn, "7", "SYSTEM7.BBS",
                 "C:\\BBS\\FILES\\", {"bbs/FILES"},
                 {{"bbs/FILES/DIR.BBS", "upper"}, {"bbs/FILES/dir.bbs", "lower"}},
                 "C:\\BBS\\FILES", " - lower", "c/bbs/FILES"}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen hides trailing blanks; without a terminal the program's screen
// is its standard output, so the exact lines show there.
TEST_F(JumpTest, ExactLinesWithoutTerminal) {
  board.MapDrive('C');
  board.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\BBS\\FILES\\");
  board.WriteDirBbs("c/bbs/FILES", "");
  Launch launch = JumpLaunch(kZarn, {"C:\\BBS", "7"});
  launch.terminal = false;
  auto s = Run(launch);
  std::vector<std::string> lines = SplitLines(s->out());
  ASSERT_EQ(lines.size(), 7u) << s->out();
  lines[1] = "banner";  // its text is not this test's concern
  EXPECT_EQ(lines, (std::vector<std::string>{"", "banner", "", Jump("7", "C:\\BBS\\FILES"),
                                             " - ", "", ""}));
  EXPECT_EQ(s->out().back(), '\n');
  EXPECT_EQ(s->err(), "");
  EXPECT_EQ(s->exit_code(), 0);
  ExpectRecorded("c/bbs/FILES");
}

// ---------------------------------------------------------------------------
// The AreaDirectory is everything before the last backslash of all 40 bytes
// of the field, filler included.

struct ResolveCase {
  const char* name;
  std::string field;                 // all 40 bytes
  std::vector<std::string> dirs;     // made below the board's root
  std::vector<std::pair<std::string, std::string>> descriptions;  // below the root
  std::string start_dir;             // below the board's root
  std::string jump_dir;              // as the jump line shows it (UTF-8)
  std::optional<std::string> description;
  std::string recorded;
};

void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class JumpResolves : public JumpTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(JumpResolves, DirectoryFromTheLastBackslash) {
  const ResolveCase& c = GetParam();
  board.MapDrive('C');
  board.WriteFile("c/bbs/SYSTEM7.BBS", AreaFileBytes(c.field));
  for (const std::string& dir : c.dirs) board.MakeDir(dir);
  for (const auto& [file, content] : c.descriptions) board.WriteFile(file, content);

  auto s = Run(JumpLaunch(kZarn, {"C:\\BBS", "7"}, c.start_dir));

  if (c.description) {
    ExpectScreen(*s, kZarn, {Jump("7", c.jump_dir), *c.description, "", ""}, {8, 1});
  } else {
    ExpectScreen(*s, kZarn, {Jump("7", c.jump_dir), ""}, {6, 1});
  }
  ExpectCleanEnd(*s);
  ExpectRecorded(c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Jump, JumpResolves,
    ::testing::Values(
        ResolveCase{"SpaceFiller", Field("C:\\BBS\\FILES\\", ' '), {"c/bbs/FILES"},
                    {{"c/bbs/FILES/dir.bbs", "Files"}}, "", "C:\\BBS\\FILES", " - Files",
                    "c/bbs/FILES"},
        ResolveCase{"ZeroFiller", Field("C:\\BBS\\FILES\\", '\0'), {"c/bbs/FILES"},
                    {{"c/bbs/FILES/dir.bbs", "Files"}}, "", "C:\\BBS\\FILES", " - Files",
                    "c/bbs/FILES"},
        // Started outside every drive: C is selected, at its root.
        ResolveCase{"DriveRootFromOutside", Field("C:\\", ' '), {"c/some/dir"},
                    {{"c/dir.bbs", "Root"}, {"dir.bbs", "Board root"}}, "", "C:", " - Root",
                    "c"},
        // A backslash among stale bytes behind a zero counts: the jump line
        // shows up to it (the zero as a blank), but the directory change stops
        // at the zero byte, so neither FILES\JUNK nor a name with a zero in it
        // is entered.
        ResolveCase{"BackslashInFillerBehindZero",
                    Field("C:\\FILES\\\0JUNK\\"s, '\0'), {"c/FILES/JUNK"},
                    {{"c/FILES/dir.bbs", "Files"}, {"c/FILES/JUNK/dir.bbs", "Junk"}}, "",
                    "C:\\FILES\\ JUNK", " - Files", "c/FILES"},
        // "\:" passes the hook test with its only backslash first: the
        // directory is empty, nothing is changed, and dir.bbs is looked for
        // where the run already is.
        ResolveCase{"OnlyBackslashFirstChangesNothing", Field("\\:", ' '), {"c/home"},
                    {{"c/home/dir.bbs", "Still home"}, {"c/dir.bbs", "Root"}}, "c/home", "",
                    " - Still home", "c/home"},
        // The current directory of the area's drive is not where a rooted path
        // starts from.
        ResolveCase{"RootedPathIgnoresCurrentDirectory", Field("C:\\FILES\\", ' '),
                    {"c/FILES", "c/home/FILES"},
                    {{"c/FILES/dir.bbs", "Root files"}, {"c/home/FILES/dir.bbs", "Home files"}},
                    "c/home", "C:\\FILES", " - Root files", "c/FILES"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Jumps that fail end at once with the failure report: the screen keeps the
// banner and the jump line (when one was written) and nothing after it.

struct FailCase {
  const char* name;
  std::string field;                 // all 40 bytes
  std::vector<std::string> dirs;     // made below the board's root
  std::vector<std::pair<std::string, std::string>> env;  // extra variables, value below the root
  std::string start_dir;
  std::optional<std::string> jump_dir;  // nullopt: no jump line at all
  int code;
  std::vector<std::string> err_has;
  std::string recorded;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class JumpFails : public JumpTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(JumpFails, ReportsAndLeavesTheRightDirectory) {
  const FailCase& c = GetParam();
  board.MapDrive('C');
  board.WriteFile("c/bbs/SYSTEM7.BBS", AreaFileBytes(c.field));
  for (const std::string& dir : c.dirs) board.MakeDir(dir);
  Launch launch = JumpLaunch(kZarn, {"C:\\BBS", "7"}, c.start_dir);
  for (const auto& [var, rel] : c.env) launch.env[var] = HostDir(rel);

  auto s = Run(launch);

  if (c.jump_dir) {
    ExpectScreen(*s, kZarn, {Jump("7", *c.jump_dir)}, {5, 1});
  } else {
    ExpectScreen(*s, kZarn, {}, {4, 1});
  }
  ExpectFailure(*s, c.code, c.err_has);
  ExpectRecorded(c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Jump, JumpFails,
    ::testing::Values(
        // Board bytes stay glyphs on the screen and \xNN on stderr.
        FailCase{"UnmappedDriveWithEscapesInPath", Field("D:\\X\x1b]0;t\x07\x1b[2J\\", ' '),
                 {"c/home"}, {}, "c/home", "D:\\X\u2190]0;t\u2190[2J", 15, {"ZARN_DRIVE_D"},
                 "c/home"},
        // Mapped, but to a directory that is gone.
        FailCase{"DriveDirectoryMissing", Field("E:\\X\\", ' '), {"c/home"},
                 {{"ZARN_DRIVE_E", "gone"}}, "c/home", "E:\\X", 15, {"E:\\X"}, "c/home"},
        FailCase{"MissingDirectoryKeepsDriveCurrentDirectory", Field("D:\\BBS\\NOPE\\", ' '),
                 {"c/home", "d/bbs", "d/work"}, {{"ZARN_DRIVE_D", "d"}}, "d/work",
                 "D:\\BBS\\NOPE", 3, {"D:\\BBS\\NOPE"}, "d/work"},
        // ".." stops at the drive's root instead of leaving the drive.
        FailCase{"DotDotAboveRoot", Field("C:\\..\\..\\", ' '), {"c/home"}, {}, "",
                 "C:\\..\\..", 3, {"C:\\..\\..", "{root}/c"}, "c"},
        FailCase{"RelativeNoBackslash", Field("C:FILES", ' '), {"c/home", "c/home/FILES"}, {},
                 "c/home", std::nullopt, 3, {}, "c/home"},
        FailCase{"NoBackslashZeroFiller", Field("C:", '\0'), {"c/home"}, {}, "c/home",
                 std::nullopt, 3, {}, "c/home"}),
    [](const auto& info) { return std::string(info.param.name); });

// A dir.bbs that is no regular file (a directory, a FIFO) is found by the
// search, which matches every kind of entry, and cannot be read as a file:
// the run ends at the open, without waiting on the FIFO, inside the area.
enum class Unreadable { kDirectory, kUpperCaseDirectory, kFifo };

void PrintTo(Unreadable u, std::ostream* os) {
  switch (u) {
    case Unreadable::kDirectory: *os << "Directory"; break;
    case Unreadable::kUpperCaseDirectory: *os << "UpperCaseDirectory"; break;
    case Unreadable::kFifo: *os << "Fifo"; break;
  }
}

class JumpUnreadableDescription : public JumpTest,
                                  public ::testing::WithParamInterface<Unreadable> {};

TEST_P(JumpUnreadableDescription, FailsInTheArea) {
  board.MapDrive('C');
  board.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\BBS\\FILES\\");
  std::string name = "dir.bbs";
  switch (GetParam()) {
    case Unreadable::kDirectory:
      board.MakeDir("c/bbs/FILES/dir.bbs");
      break;
    case Unreadable::kUpperCaseDirectory:
      name = "DIR.BBS";
      board.MakeDir("c/bbs/FILES/DIR.BBS");
      break;
    case Unreadable::kFifo:
      board.MakeDir("c/bbs/FILES");
      ASSERT_EQ(mkfifo(board.Path("c/bbs/FILES/dir.bbs").c_str(), 0644), 0);
      break;
  }
  auto s = Run(JumpLaunch(kZarn, {"C:\\BBS", "7"}));
  ASSERT_TRUE(s->exited());
  ExpectScreen(*s, kZarn, {Jump("7", "C:\\BBS\\FILES")}, {5, 1});
  ExpectFailure(*s, 5, {"{root}/c/bbs/FILES/" + name});
  ExpectRecorded("c/bbs/FILES");
}

INSTANTIATE_TEST_SUITE_P(Jump, JumpUnreadableDescription,
                         ::testing::Values(Unreadable::kDirectory,
                                           Unreadable::kUpperCaseDirectory, Unreadable::kFifo),
                         [](const auto& info) {
                           switch (info.param) {
                             case Unreadable::kDirectory: return "Directory";
                             case Unreadable::kUpperCaseDirectory: return "UpperCaseDirectory";
                             case Unreadable::kFifo: return "Fifo";
                           }
                           return "?";
                         });

// Without a terminal the screen is standard output too: the jump line is out
// before the report that follows it.
TEST_F(JumpTest, ReportFollowsTheJumpLineWithoutTerminal) {
  board.MapDrive('C');
  board.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\NOPE\\");
  Launch launch = JumpLaunch(kZarn, {"C:\\BBS", "7"});
  launch.terminal = false;
  auto s = Run(launch);
  std::vector<std::string> lines = SplitLines(s->out());
  ASSERT_EQ(lines.size(), 5u) << s->out();
  EXPECT_EQ(lines[3], Jump("7", "C:\\NOPE"));
  EXPECT_TRUE(IsFailureLine(lines[4] + "\n", 3)) << lines[4];
  EXPECT_EQ(s->out().back(), '\n');
  EXPECT_EQ(s->exit_code(), 3);
  ExpectRecorded("c");
}

TEST_F(JumpTest, Zarn10FailsTheSameWay) {
  board.MapDrive('C');
  board.MakeDir("c/home");
  board.WriteAreaFile("c/bbs/SYSTEM7.BBS", "D:\\X\\");
  auto s = Run(JumpLaunch(kZarn10, {"C:\\BBS", "7"}, "c/home"));
  ExpectScreen(*s, kZarn10, {Jump("7", "D:\\X")}, {5, 1});
  ExpectFailure(*s, 15, {"ZARN_DRIVE_D"});
  ExpectRecorded("c/home");
}

// ---------------------------------------------------------------------------
// The first line of dir.bbs: where it ends, how long it may be, and how it
// lies on an 80-column screen with the eager wrap at column 80.

struct DescriptionCase {
  const char* name;
  std::string content;                // dir.bbs
  std::vector<std::string> rows;      // from row 5 on
  Cursor cursor;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class JumpDescription : public JumpTest,
                        public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(JumpDescription, FirstLineOnScreen) {
  const DescriptionCase& c = GetParam();
  board.MapDrive('C');
  board.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
  board.WriteDirBbs("c/FILES", c.content);
  auto s = Run(JumpLaunch(kZarn, {"C:\\BBS", "7"}));
  std::vector<std::string> rows = {Jump("7", "C:\\FILES")};
  rows.insert(rows.end(), c.rows.begin(), c.rows.end());
  ExpectScreen(*s, kZarn, rows, c.cursor);
  ExpectCleanEnd(*s);
  ExpectRecorded("c/FILES");
}

std::vector<DescriptionCase> DescriptionCases() {
  const std::string lf = kLineFeedGlyph;
  const std::string long_line = Marked(300);
  const std::string first255 = long_line.substr(0, 255);
  const std::string fill77 = Marked(77);
  const std::string fill76 = Marked(76);
  return {
      {"Empty", "", {" -"}, {8, 1}},
      {"CrLfLines", "First line\r\nSecond line\r\n", {" - First line"}, {8, 1}},
      {"CrAloneEndsTheLine", "First\rSecond", {" - First"}, {8, 1}},
      {"StartsWithCr", "\r\nSecond line", {" -"}, {8, 1}},
      {"NoLineEnd", "Only line", {" - Only line"}, {8, 1}},
      // A line feed without a carriage return is part of the line.
      {"LineFeedsAreCharacters", "one\ntwo\nthree\n",
       {" - one" + lf + "two" + lf + "three" + lf}, {8, 1}},
      {"LineFeedThenCr", "one\ntwo\r\nthree", {" - one" + lf + "two"}, {8, 1}},
      {"CtrlZEndsTheText", "Before\x1a" "After\r\n", {" - Before"}, {8, 1}},
      {"StartsWithCtrlZ", "\x1a" "After", {" -"}, {8, 1}},
      {"ZeroByteIsACharacter", "a\0b\r\n"s, {" - a b"}, {8, 1}},
      // Board text is code page 437, not UTF-8.
      {"HighBytesAreCp437", "Caf\x82 \xC3\xA9\r\n", {" - Caf\u00E9 \u251C\u2310"}, {8, 1}},
      // 255 characters are kept; with " - " they fill rows 5 to 7 and 18
      // columns of row 8.
      {"LongLineKeeps255",
       long_line + "\r\nnext\r\n",
       {" - " + first255.substr(0, 77), first255.substr(77, 80), first255.substr(157, 80),
        first255.substr(237)},
       {11, 1}},
      // " - " and 77 characters fill the row; the cursor is already on the
      // next row, so the NewLine behind leaves one extra blank row.
      {"FullRowLeavesExtraBlankRow", fill77 + "\r\n", {" - " + fill77}, {9, 1}},
      {"OneShortOfFullRow", fill76 + "\r\n", {" - " + fill76}, {8, 1}},
  };
}

INSTANTIATE_TEST_SUITE_P(Jump, JumpDescription, ::testing::ValuesIn(DescriptionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Board text reaches the terminal as glyphs: an escape sequence in an area
// path or a description neither clears the screen, nor moves the cursor, nor
// sets a title. Only the bell rings (and takes no column).

struct TerminalCase {
  const char* name;
  std::string field;                 // all 40 bytes
  std::string area_dir;              // host directory below c/
  std::string content;               // its dir.bbs
  std::string jump_dir;              // as the jump line shows it
  std::string description;           // the description row
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class JumpTerminalSafe : public JumpTest,
                         public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(JumpTerminalSafe, ControlBytesShowAsGlyphs) {
  const TerminalCase& c = GetParam();
  board.MapDrive('C');
  board.WriteFile("c/bbs/SYSTEM7.BBS", AreaFileBytes(c.field));
  board.WriteDirBbs("c/" + c.area_dir, c.content);
  auto s = Run(JumpLaunch(kZarn, {"C:\\BBS", "7"}));
  ExpectScreen(*s, kZarn, {Jump("7", c.jump_dir), c.description, "", ""}, {8, 1});
  ExpectCleanEnd(*s);
  ExpectRecorded("c/" + c.area_dir);
}

std::vector<TerminalCase> TerminalCases() {
  const std::string esc = kEscGlyph;
  return {
      // The escape is part of a real directory name on the host.
      {"ClearScreenInAreaPathAndTitleInDescription", Field("C:\\X\x1b[2J\\", ' '),
       "X\x1b[2J", "\x1b]0;owned\x07 title\r\n", "C:\\X" + esc + "[2J",
       " - " + esc + "]0;owned title"},
      // The escape sits behind a zero byte: shown, but not part of the change.
      {"HomeAndClearBehindZero", Field("C:\\FILES\\\0\x1b[H\x1b[2J\\"s, '\0'), "FILES",
       "\x1b" "c\x9b" "2J\r\n", "C:\\FILES\\ " + esc + "[H" + esc + "[2J",
       " - " + esc + "c\u00A22J"},
      {"CursorMovesInDescription", Field("C:\\FILES\\", ' '), "FILES",
       "\x1b[1;1Hx\x1b[10B\x1b[5D\x1b[K\r\n", "C:\\FILES",
       " - " + esc + "[1;1Hx" + esc + "[10B" + esc + "[5D" + esc + "[K"},
      // Backspace, tab, vertical tab, form feed, shift out, DEL: glyphs all.
      {"OtherControlBytes", Field("C:\\FILES\\", ' '), "FILES",
       "a\bb\tc\vd\fe\x0e" "f\x7fg\r\n", "C:\\FILES",
       " - a\u25D8b\u25CBc\u2642d\u2640e\u266Bf\u2302g"},
      {"BellTakesNoColumn", Field("C:\\FILES\\", ' '), "FILES", "ring\x07here\r\n",
       "C:\\FILES", " - ringhere"},
  };
}

INSTANTIATE_TEST_SUITE_P(Jump, JumpTerminalSafe, ::testing::ValuesIn(TerminalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pty
