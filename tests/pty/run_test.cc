// The run as a user sees it: banner, usage text, the reports of failed
// checks, failed file and console operations, name matching, the break key.
// Every test builds its own board and fails if a run changed it.
#include <signal.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"
#include "tests/screens.h"

namespace pty {
namespace {

using screens::BannerPrefix;
using screens::UsageLines;

// The lines `lines` become on an 80-column screen. The program moves to the
// next row as soon as it writes column 80, so a line of exactly 80
// characters leaves an empty line behind it; without a terminal it writes
// that line end itself.
std::vector<std::string> WrappedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    size_t at = 0;
    do {
      rows.push_back(line.substr(at, 80));
      at += 80;
    } while (at < line.size());
    if (!line.empty() && line.size() % 80 == 0) rows.push_back("");
  }
  return rows;
}

// The rows that `lines` fill on the screen, trailing blanks dropped, as
// Session::Row does.
std::vector<std::string> RowsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> rows = WrappedLines(lines);
  for (std::string& row : rows)
    while (!row.empty() && row.back() == ' ') row.pop_back();
  return rows;
}

::testing::AssertionResult BlankFrom(const Session& s, int from) {
  for (int r = from; r <= s.rows(); ++r)
    if (!s.Row(r).empty())
      return ::testing::AssertionFailure()
             << "row " << r << " is not blank\n"
             << s.ScreenDump();
  return ::testing::AssertionSuccess();
}

void ExpectBanner(const Session& s, const char* version) {
  EXPECT_EQ(s.Row(1), "");
  EXPECT_TRUE(s.Row(2).starts_with(BannerPrefix(version))) << s.ScreenDump();
  EXPECT_EQ(s.Row(3), "");
}

// The status a report ends with: never 0, so that a script can tell.
int StatusOf(const std::string& report) {
  if (report.starts_with(" Don't think")) return kNotHookedStatus;
  return report.starts_with(" No SYSTEM") ? kNoAreaFilesStatus : kAreaFileMissingStatus;
}

// One line on standard error, naming the program, says why.
::testing::AssertionResult OneReasonLine(const Session& s, const char* version) {
  std::string prefix = std::string(version) == "1.0" ? "zarn10: " : "zarn: ";
  const std::string& err = s.err();
  if (err.starts_with(prefix) && err.ends_with("\n") && err.find('\n') == err.size() - 1) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "stderr: " << err;
}

// A failed check: its line below the banner, one empty line, the report's
// status.
void ExpectReport(const Session& s, const char* version,
                  const std::string& line) {
  ExpectBanner(s, version);
  EXPECT_EQ(s.Row(4), line);
  EXPECT_TRUE(BlankFrom(s, 5));
  EXPECT_EQ(s.cursor(), (Cursor{6, 1}));
  EXPECT_EQ(s.out(), "");
  EXPECT_TRUE(OneReasonLine(s, version));
  EXPECT_EQ(s.exit_code(), StatusOf(line));
  EXPECT_TRUE(SameTerminalSettings(s.settings_before(), s.SettingsNow()));
}

// All checks passed and the area's directory holds no dir.bbs: the jump line
// and the empty line of the normal end.
void ExpectJump(const Session& s, const char* version, const std::string& area,
                const std::string& directory) {
  ExpectBanner(s, version);
  EXPECT_EQ(s.Row(4), screens::Jump(area, directory));
  EXPECT_TRUE(BlankFrom(s, 5));
  EXPECT_EQ(s.cursor(), (Cursor{6, 1}));
  EXPECT_EQ(s.out(), "");
  // Without ZARN_CWD_FD or ZARN_CWD_FILE nothing follows the jump, and one
  // line says how to load the shell functions; with either, nothing.
  const std::string program = std::string(version) == "1.0" ? "zarn10" : "zarn";
  const std::string hint = program + ": the shell does not follow without the shell "
                            "functions; 'zarn --help' gives the line that loads them\n";
  EXPECT_TRUE(s.err().empty() || s.err() == hint) << s.err();
  EXPECT_EQ(s.exit_code(), 0);
}

// The failure line on stdout, a description on stderr, the code as status.
void ExpectIoFailure(const Session& s, int code) {
  EXPECT_TRUE(IsFailureLine(s.out(), code));
  EXPECT_EQ(s.exit_code(), code);
  ASSERT_FALSE(s.err().empty());
  EXPECT_EQ(s.err().find('\n'), s.err().size() - 1)
      << "not one line: " << s.err();
}

// The standard board: C: is <root>/c, the system directory C:\BBS holds
// SYSTEM7.BBS for C:\FILES\, which exists.
void StandardBoard(Board& b) {
  b.MapDrive('C');
  b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  b.MakeDir("c/FILES");
}

// ---------------------------------------------------------------- usage ---

// The usage text holds the program's full path, so how it wraps depends on
// where the program lies. Each test runs the build's own programs, and
// copies of them at paths of chosen lengths: 39 and 51 characters make the
// syntax line and the first line exactly 80 columns, 60 is a typical CI
// checkout, 150 wraps both lines twice.
class UsageTest : public BoardTest,
                  public ::testing::WithParamInterface<std::size_t> {
 protected:
  // The program of edition `e` at a path of GetParam() characters, or
  // where the build put it for 0.
  std::string Program(const Edition& e) {
    std::size_t length = GetParam();
    if (length == 0) return e.path();
    if (copies_.empty()) {
      std::string pattern = "/tmp/zarn-usage-XXXXXX";
      if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp";
      copies_ = pattern;
    }
    std::string base = fs::path(e.path()).filename().string();
    std::size_t room = length - copies_.string().size() - base.size() - 2;
    fs::path dir = copies_ / (e.name + std::string(room - std::string(e.name).size(), 'd'));
    fs::create_directories(dir);
    fs::copy_file(e.path(), dir / base, fs::copy_options::overwrite_existing);
    std::string program = (dir / base).string();
    EXPECT_EQ(program.size(), length);
    return program;
  }

  void TearDown() override {
    BoardTest::TearDown();
    if (!copies_.empty()) fs::remove_all(copies_);
  }

 private:
  fs::path copies_;
};

TEST_P(UsageTest, NoParameterShowsBannerAndUsageOnTheTerminal) {
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    const std::string program = Program(e);
    // An empty argument is no parameter: a DOS command tail cannot carry one.
    for (const std::vector<std::string>& params :
         {std::vector<std::string>{}, std::vector<std::string>{""}}) {
      SCOPED_TRACE(params.size());
      auto s = Run(program, params);
      ExpectBanner(*s, e.version);
      std::vector<std::string> expected = RowsOf(UsageLines(program));
      const int after = 4 + static_cast<int>(expected.size());
      ASSERT_LE(after, s->rows()) << "the usage text scrolled off the screen";
      for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(s->Row(static_cast<int>(i) + 4), expected[i]) << "usage row " << i + 1;
      EXPECT_TRUE(BlankFrom(*s, after));
      EXPECT_EQ(s->cursor(), (Cursor{after, 1}));
      EXPECT_EQ(s->out(), "");
      EXPECT_TRUE(OneReasonLine(*s, e.version));
      EXPECT_EQ(s->exit_code(), kUsageStatus);
      EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
    }
  }
}

// Without a terminal the screen is standard output, so trailing spaces and
// the exact lines can be seen.
TEST_P(UsageTest, NoParameterWithoutTerminalWritesTheExactLines) {
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    const std::string program = Program(e);
    Launch launch = LaunchFor(program, {});
    launch.terminal = false;
    auto s = Start(launch);
    s->CloseInput();
    ASSERT_TRUE(s->WaitForExit());
    std::vector<std::string> lines = SplitLines(s->out());
    ASSERT_GE(lines.size(), 3u) << s->out();
    EXPECT_EQ(lines[0], "");
    EXPECT_TRUE(lines[1].starts_with(BannerPrefix(e.version))) << lines[1];
    EXPECT_GT(lines[1].size(), BannerPrefix(e.version).size()) << "no attribution";
    EXPECT_EQ(lines[2], "");
    std::vector<std::string> usage(lines.begin() + 3, lines.end());
    EXPECT_EQ(usage, WrappedLines(UsageLines(program)));
    EXPECT_EQ(s->out().back(), '\n');
    EXPECT_TRUE(OneReasonLine(*s, e.version));
    EXPECT_EQ(s->exit_code(), kUsageStatus);
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramPaths, UsageTest, ::testing::Values(0, 39, 51, 60, 150),
                         [](const auto& info) {
                           return info.param == 0 ? std::string("WhereBuilt")
                                                  : "PathOf" + std::to_string(info.param);
                         });

// -------------------------------------------------------------- reports ---

struct ReportCase {
  const char* name;
  std::function<void(Board&)> build;
  std::vector<std::string> params;
  std::string report;
  const char* cwd = "";  // relative to the board root
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ReportTest : public BoardTest,
                   public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, WritesOneLineThenAnEmptyLineAndItsStatus) {
  const ReportCase& c = GetParam();
  c.build(board);
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.version);
    Launch launch = LaunchFor(e.path(), c.params);
    launch.cwd = board.Path(c.cwd).string();
    auto s = Run(launch);
    ExpectReport(*s, e.version, c.report);
  }
}

const ReportCase kNoAreaFiles[] = {
    {"MissingDirectoryWinsOverTheAreaCheck", StandardBoard, {"C:\\NOPE", "7"},
     " No SYSTEM??.BBS files in C:\\NOPE\\ Boss!"},
    {"TrailingBackslashNotDoubled", StandardBoard, {"C:\\NOPE\\", "7"},
     " No SYSTEM??.BBS files in C:\\NOPE\\ Boss!"},
    {"DirectoryWithoutAreaFiles",
     [](Board& b) {
       b.MapDrive('C');
       b.WriteFile("c/BBS/SYSTEM.TXT", "x");
       b.WriteFile("c/BBS/XSYSTEM7.BBS", AreaFileBytes(AreaPathField("C:\\FILES\\")));
       b.WriteFile("c/BBS/SYSTEM7.BB", AreaFileBytes(AreaPathField("C:\\FILES\\")));
       b.MakeDir("c/BBS/SYSTEM7");
     },
     {"C:\\BBS"}, " No SYSTEM??.BBS files in C:\\BBS\\ Boss!"},
    {"DriveMappedToMissingDirectory",
     [](Board& b) {
       StandardBoard(b);
       b.MapDrive('D', "gone");
       fs::remove(b.Path("gone"));
     },
     {"D:\\BBS", "7"}, " No SYSTEM??.BBS files in D:\\BBS\\ Boss!"},
};
INSTANTIATE_TEST_SUITE_P(NoAreaFiles, ReportTest, ::testing::ValuesIn(kNoAreaFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A board that holds the files that a careless name rule would pick up.
void DecoyBoard(Board& b) {
  StandardBoard(b);
  b.WriteAreaFile("c/BBS/SYSTEM0.BBS", "C:\\FILES\\");
  b.WriteAreaFile("c/BBS/SYSTEM123.BBS", "C:\\FILES\\");
  b.WriteAreaFile("c/BBS/SYSTEM:.BBS", "C:\\FILES\\");
  b.MakeDir("c/BBS/SYSTEMX");
}

const ReportCase kAreaFileMissing[] = {
    {"ZeroNamesSystemBbs", DecoyBoard, {"C:\\BBS", "0"},
     " Could not find C:\\BBS\\SYSTEM.BBS Boss!"},
    {"DoubleZeroIsNotConverted",
     [](Board& b) {
       DecoyBoard(b);
       b.WriteAreaFile("c/BBS/SYSTEM.BBS", "C:\\FILES\\");
     },
     {"C:\\BBS", "00"}, " Could not find C:\\BBS\\SYSTEM00.BBS Boss!"},
    {"LeadingZeroKept", StandardBoard, {"C:\\BBS", "07"},
     " Could not find C:\\BBS\\SYSTEM07.BBS Boss!"},
    {"SpacesKept", StandardBoard, {"C:\\BBS", " 7"},
     " Could not find C:\\BBS\\SYSTEM 7.BBS Boss!"},
    {"ZeroWithSpaceNotConverted", StandardBoard, {"C:\\BBS", "0 "},
     " Could not find C:\\BBS\\SYSTEM0 .BBS Boss!"},
    {"StarIsNoWildcard", StandardBoard, {"C:\\BBS", "*"},
     " Could not find C:\\BBS\\SYSTEM*.BBS Boss!"},
    {"QuestionMarkIsNoWildcard", StandardBoard, {"C:\\BBS", "?"},
     " Could not find C:\\BBS\\SYSTEM?.BBS Boss!"},
    {"BackslashDoesNotLeadElsewhere", DecoyBoard, {"C:\\BBS", "X\\..\\SYSTEM7"},
     " Could not find C:\\BBS\\SYSTEMX\\..\\SYSTEM7.BBS Boss!"},
    {"SlashDoesNotLeadElsewhere", DecoyBoard, {"C:\\BBS", "X/../SYSTEM7"},
     " Could not find C:\\BBS\\SYSTEMX/../SYSTEM7.BBS Boss!"},
    {"ColonNamesNoFile", DecoyBoard, {"C:\\BBS", ":"},
     " Could not find C:\\BBS\\SYSTEM:.BBS Boss!"},
    {"LongerThanEightThreeIsNotSeen", DecoyBoard, {"C:\\BBS", "123"},
     " Could not find C:\\BBS\\SYSTEM123.BBS Boss!"},
    // A third parameter that names an existing area is ignored.
    {"ThirdParameterIgnored", StandardBoard, {"C:\\BBS", "8", "7", "more"},
     " Could not find C:\\BBS\\SYSTEM8.BBS Boss!"},
    {"EmptyArgumentsDropped", StandardBoard, {"", "C:\\BBS", "", "8"},
     " Could not find C:\\BBS\\SYSTEM8.BBS Boss!"},
};
INSTANTIATE_TEST_SUITE_P(AreaFileMissing, ReportTest,
                         ::testing::ValuesIn(kAreaFileMissing),
                         [](const auto& info) { return std::string(info.param.name); });

// An AreaFile whose AreaPath field holds exactly these 40 bytes.
std::function<void(Board&)> AreaFileWith(const char* file, std::string field) {
  return [file, field](Board& b) {
    StandardBoard(b);
    b.WriteFile(std::string("c/BBS/") + file, AreaFileBytes(field));
  };
}

const ReportCase kAreaNotHooked[] = {
    {"SpaceBeforeDrive", AreaFileWith("SYSTEM7.BBS", AreaPathField(" C:\\FILES\\")),
     {"C:\\BBS", "7"}, " Don't think you've got File Area 7 hooked up Boss!"},
    {"ColonThird", AreaFileWith("SYSTEM7.BBS", AreaPathField("CC:\\FILES\\")),
     {"C:\\BBS", "7"}, " Don't think you've got File Area 7 hooked up Boss!"},
    {"AllZeroBytes", AreaFileWith("SYSTEM7.BBS", std::string(40, '\0')), {"C:\\BBS", "7"},
     " Don't think you've got File Area 7 hooked up Boss!"},
    // Area 0 is shown as the empty text it became.
    {"AreaZeroShowsNothing", AreaFileWith("SYSTEM.BBS", AreaPathField("\\FILES\\")),
     {"C:\\BBS", "0"}, " Don't think you've got File Area  hooked up Boss!"},
    {"AreaTextShownAsGiven", AreaFileWith("SYSTEM07.BBS", AreaPathField("FILES\\")),
     {"C:\\BBS", "07"}, " Don't think you've got File Area 07 hooked up Boss!"},
};
INSTANTIATE_TEST_SUITE_P(AreaNotHooked, ReportTest, ::testing::ValuesIn(kAreaNotHooked),
                         [](const auto& info) { return std::string(info.param.name); });

// Reports name the system area as typed, whatever case it matched on disk.
TEST_F(ReportTest, ReportKeepsTheSystemAreaAsTyped) {
  StandardBoard(board);
  auto s = Run(ZarnPath(), {"c:\\bbs", "8"});
  ExpectReport(*s, "1.05", " Could not find c:\\bbs\\SYSTEM8.BBS Boss!");
}

// ---------------------------------------------------------------- names ---

struct NameCase {
  const char* name;
  std::function<void(Board&)> build;
  std::vector<std::string> params;  // "{root}" stands for the board root
  std::string directory;            // expected in the jump line
  const char* cwd = "";
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameTest : public BoardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, FindsTheAreaFile) {
  const NameCase& c = GetParam();
  c.build(board);
  std::vector<std::string> params = c.params;
  for (std::string& p : params)
    if (size_t at = p.find("{root}"); at != std::string::npos)
      p.replace(at, 6, board.root().string());
  Launch launch = LaunchFor(ZarnPath(), params);
  launch.cwd = board.Path(c.cwd).string();
  auto s = Run(launch);
  ExpectJump(*s, "1.05", "7", c.directory);
}

// C: with area 7's file at `file` (spelled as on disk), pointing at the
// existing directory C:\FILES.
std::function<void(Board&)> SpelledBoard(std::string file) {
  return [file](Board& b) {
    b.MapDrive('C');
    b.WriteAreaFile(file, "C:\\FILES\\");
    b.MakeDir("c/FILES");
  };
}

const NameCase kNameCases[] = {
    {"LowerCaseOnDisk", SpelledBoard("c/bbs/system7.bbs"), {"C:\\BBS", "7"}, "C:\\FILES"},
    {"MixedCaseOnDisk", SpelledBoard("c/Bbs/System7.Bbs"), {"C:\\BBS", "7"}, "C:\\FILES"},
    {"LowerCaseParameter", SpelledBoard("c/BBS/SYSTEM7.BBS"), {"c:\\bbs", "7"}, "C:\\FILES"},
    {"SlashesSeparateToo", SpelledBoard("c/BBS/SYSTEM7.BBS"), {"C:/BBS/", "7"}, "C:\\FILES"},
    // An exact match wins over a case variant that sorts first.
    {"ExactCaseWins",
     [](Board& b) {
       b.MapDrive('C');
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\ONE\\");
       b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\TWO\\");
       b.MakeDir("c/ONE");
       b.MakeDir("c/TWO");
     },
     {"C:\\bbs", "7"}, "C:\\TWO"},
    // Without an exact match the first variant in byte order is taken.
    {"FirstCaseVariantInByteOrder",
     [](Board& b) {
       b.MapDrive('C');
       b.WriteAreaFile("c/bBS/SYSTEM7.BBS", "C:\\TWO\\");
       b.WriteAreaFile("c/Bbs/SYSTEM7.BBS", "C:\\ONE\\");
       b.MakeDir("c/ONE");
       b.MakeDir("c/TWO");
     },
     {"C:\\BBS", "7"}, "C:\\ONE"},
    {"OtherDriveMapped",
     [](Board& b) {
       b.MapDrive('C');
       b.MapDrive('D', "elsewhere/disk");
       b.WriteAreaFile("elsewhere/disk/BBS/SYSTEM7.BBS", "D:\\FILES\\");
       b.MakeDir("elsewhere/disk/FILES");
     },
     {"d:\\BBS", "7"}, "D:\\FILES"},
    {"HostAbsolutePath", SpelledBoard("c/BBS/SYSTEM7.BBS"), {"{root}/c/BBS", "7"}, "C:\\FILES"},
    {"HostAbsolutePathAnyCase", SpelledBoard("c/BBS/SYSTEM7.BBS"), {"{root}/c/bbs/", "7"},
     "C:\\FILES"},
    // Relative names start at the current directory of the current drive,
    // which is where the run started.
    {"RelativeToStartingDirectory", SpelledBoard("c/BBS/SYSTEM7.BBS"), {"BBS", "7"}, "C:\\FILES",
     "c"},
    {"DotIsStartingDirectory", SpelledBoard("c/BBS/SYSTEM7.BBS"), {".", "7"}, "C:\\FILES", "c/BBS"},
    {"DriveRelative", SpelledBoard("c/BBS/SYSTEM7.BBS"), {"C:BBS", "7"}, "C:\\FILES", "c"},
};
INSTANTIATE_TEST_SUITE_P(Names, NameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------- failed file access ---

struct FailureCase {
  const char* name;
  std::function<void(Board&)> build;
  int code;
  bool as_nobody = false;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class IoFailureTest : public BoardTest,
                      public ::testing::WithParamInterface<FailureCase> {};

// Area 5's file cannot be read: the run ends right after the banner with
// the failure line on stdout, a description on stderr and the code.
TEST_P(IoFailureTest, EndsTheRunWithTheCode) {
  const FailureCase& c = GetParam();
  StandardBoard(board);
  c.build(board);
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.version);
    Launch launch = LaunchFor(e.path(), {"C:\\BBS", "5"});
    launch.as_nobody = c.as_nobody;
    auto s = Run(launch);
    ExpectBanner(*s, e.version);
    EXPECT_TRUE(BlankFrom(*s, 4));
    EXPECT_EQ(s->cursor(), (Cursor{4, 1}));
    ExpectIoFailure(*s, c.code);
    EXPECT_NE(s->err().find("C:\\BBS\\SYSTEM5.BBS"), std::string::npos)
        << "stderr should name the file: " << s->err();
    EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  }
}

const FailureCase kFailures[] = {
    {"ShortRecord",
     [](Board& b) { b.WriteAreaFile("c/BBS/SYSTEM5.BBS", "C:\\FILES\\", ' ', 211); }, 100},
    {"EmptyFile", [](Board& b) { b.WriteFile("c/BBS/SYSTEM5.BBS", ""); }, 100},
    {"Directory", [](Board& b) { b.MakeDir("c/BBS/SYSTEM5.BBS"); }, 5},
    // A FIFO must not block the run: nobody will ever write to it.
    {"Fifo",
     [](Board& b) { ASSERT_EQ(mkfifo(b.Path("c/BBS/SYSTEM5.BBS").c_str(), 0644), 0); }, 5},
    {"Unreadable",
     [](Board& b) {
       fs::permissions(b.WriteAreaFile("c/BBS/SYSTEM5.BBS", "C:\\FILES\\"), fs::perms::none);
     },
     5, /*as_nobody=*/true},
};
INSTANTIATE_TEST_SUITE_P(AreaFile, IoFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

class RecordSizeTest : public BoardTest {};

// Only the first 212 bytes are the record; more is no failure.
TEST_F(RecordSizeTest, FullOrLongerRecordIsRead) {
  StandardBoard(board);
  for (size_t size : {size_t{212}, size_t{213}, size_t{4096}}) {
    SCOPED_TRACE(size);
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\", ' ', size);
    auto s = Run(ZarnPath(), {"C:\\BBS", "7"});
    ExpectJump(*s, "1.05", "7", "C:\\FILES");
  }
}

// A board the sysop may read but not write: the AreaFile is only read.
TEST_F(RecordSizeTest, ReadOnlyBoardIsReadFine) {
  StandardBoard(board);
  fs::permissions(board.Path("c/BBS/SYSTEM7.BBS"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(board.Path("c/BBS"), fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
  Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS", "7"});
  launch.as_nobody = true;  // root would open it for writing all the same
  auto s = Run(launch);
  ExpectJump(*s, "1.05", "7", "C:\\FILES");
}

// ------------------------------------------------------- end of input ---

class EndOfInputTest : public BoardTest {};

// Splits the stdout of a run without a terminal into its screen text and the
// failure line, and checks that line. The screen must end with the prompt
// that was waiting for input.
void ExpectFailureAtPrompt(const Session& s, int code) {
  size_t at = s.out().find("Runtime error");
  ASSERT_NE(at, std::string::npos) << s.out();
  std::string screen = s.out().substr(0, at);
  while (!screen.empty() && (screen.back() == '\n' || screen.back() == '\r'))
    screen.pop_back();
  EXPECT_TRUE(screen.ends_with(" Area Number : ")) << screen;
  EXPECT_TRUE(IsFailureLine(s.out().substr(at), code));
  EXPECT_EQ(s.exit_code(), code);
  ASSERT_FALSE(s.err().empty());
  EXPECT_EQ(s.err().find('\n'), s.err().size() - 1) << "not one line: " << s.err();
}

// Without a terminal the keyboard is stdin; its end at a prompt is a failed
// read, never an empty answer (which would loop for ever).
TEST_F(EndOfInputTest, AtTheFirstPromptIsReadError100) {
  StandardBoard(board);
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.version);
    Launch launch = LaunchFor(e.path(), {"C:\\BBS"});
    launch.terminal = false;
    auto s = Start(launch);
    s->CloseInput();
    ASSERT_TRUE(s->WaitForExit());
    ExpectFailureAtPrompt(*s, 100);
  }
}

TEST_F(EndOfInputTest, AtTheSecondPromptIsReadError100) {
  StandardBoard(board);
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.version);
    Launch launch = LaunchFor(e.path(), {"C:\\BBS"});
    launch.terminal = false;
    auto s = Start(launch);
    ASSERT_TRUE(s->WaitForText(" Area Number : "));
    s->Type("\n");
    ASSERT_TRUE(s->WaitForText(" Pick an area to Zarn! to ...."));
    s->CloseInput();
    ASSERT_TRUE(s->WaitForExit());
    ExpectFailureAtPrompt(*s, 100);
  }
}

// The same run sequence without a terminal: echoed answer, report, status.
TEST_F(EndOfInputTest, AnswerFromStdinWithoutTerminal) {
  StandardBoard(board);
  Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS"});
  launch.terminal = false;
  auto s = Start(launch);
  s->Type("8\n");
  s->CloseInput();
  ASSERT_TRUE(s->WaitForExit());
  std::vector<std::string> lines = SplitLines(s->out());
  ASSERT_EQ(lines.size(), 11u) << s->out();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
            (std::vector<std::string>{
                "",
                " Enter the destination area number or nothing for a list",
                "  of possible destinations.",
                "",
                " Area Number : 8",
                "",
                " Could not find C:\\BBS\\SYSTEM8.BBS Boss!",
                "",
            }));
  EXPECT_TRUE(OneReasonLine(*s, "1.05"));
  EXPECT_EQ(s->exit_code(), 66);
}

// ------------------------------------------------------------ break key ---

class BreakTest : public BoardTest {
 protected:
  // A run of `program` given only the system area, waiting at its first
  // prompt (row 8, column 16) with the terminal in its own mode.
  std::unique_ptr<Session> StartAtPrompt(const std::string& program) {
    StandardBoard(board);
    auto s = Start(LaunchFor(program, {"C:\\BBS"}));
    EXPECT_TRUE(s->WaitForText(" Area Number : "));
    EXPECT_EQ(s->Row(8), " Area Number :");
    EXPECT_EQ(s->cursor(), (Cursor{8, 16}));
    // Otherwise the comparison after the run would prove nothing.
    EXPECT_FALSE(SameTerminalSettings(s->settings_before(), s->SettingsNow()))
        << "the program did not take the terminal out of line mode";
    return s;
  }

  void ExpectBreak(const Session& s, int row, const std::string& prompt_row) {
    EXPECT_EQ(s.Row(row), prompt_row);
    EXPECT_TRUE(BlankFrom(s, row + 1));
    EXPECT_EQ(s.cursor(), (Cursor{row + 1, 1}));
    EXPECT_EQ(s.exit_code(), 255);
    EXPECT_EQ(s.out(), "");
    EXPECT_EQ(s.err(), "");
    EXPECT_TRUE(SameTerminalSettings(s.settings_before(), s.SettingsNow()));
  }
};

// Keys typed before the break key, and the break key at the second prompt
// after an answer typed there, are in the shared table (tests/screens.h,
// BreakCases).
TEST_F(BreakTest, CtrlCAtThePromptEndsWith255) {
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.version);
    auto s = StartAtPrompt(e.path());
    s->Type("\x03");
    ASSERT_TRUE(s->WaitForExit());
    ExpectBanner(*s, e.version);
    ExpectBreak(*s, 8, " Area Number : ^C");
  }
}

TEST_F(BreakTest, CtrlCAtTheSecondPrompt) {
  auto s = StartAtPrompt(ZarnPath());
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText(" Pick an area to Zarn! to ...."));
  // One area listed on row 1: the second prompt stands on row 5.
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  ASSERT_EQ(s->cursor(), (Cursor{5, 16})) << s->ScreenDump();
  s->Type("\x03");
  ASSERT_TRUE(s->WaitForExit());
  ExpectBreak(*s, 5, " Area Number : ^C");
}

// The terminal is given back in its old mode even when a signal ends the run.
TEST_F(BreakTest, SignalsRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    auto s = StartAtPrompt(ZarnPath());
    kill(s->pid(), sig);
    ASSERT_TRUE(s->WaitForExit());
    EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
    EXPECT_EQ(s->out(), "");
  }
}

}  // namespace
}  // namespace pty
