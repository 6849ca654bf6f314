// Faults from outside the program: signals at each place a run can wait or
// work, a terminal that goes away, a board the sysop may not write, and
// boards whose files are damaged, of the wrong kind or strangely named.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kSentinel[] = "(not written by the run)";

// Counts the occurrences of `what` in `text`.
std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

std::string ScreenText(const Session& s) {
  std::string text;
  for (const std::string& row : s.Rows()) text += row + "\n";
  return text;
}

// The area names of a board with many areas: an AreaFile name has room for
// two characters, so 1 to 99 and then letter and digit pairs.
std::vector<std::string> AreaTexts(int count) {
  std::vector<std::string> texts;
  for (int n = 1; n <= 99 && static_cast<int>(texts.size()) < count; ++n)
    texts.push_back(std::to_string(n));
  for (char l = 'A'; l <= 'Z'; ++l)
    for (char d = '0'; d <= '9' && static_cast<int>(texts.size()) < count; ++d)
      texts.push_back(std::string{l, d});
  return texts;
}

// Where strace can trace, the same launch under it, with every openat the
// program makes held back for a while, as on a slow network drive: a scan
// of 255 AreaFiles then takes a second, and a signal sent once the reading
// notice shows lands inside it. strace blocks the signals itself (it writes
// to -o), so a signal to the process group reaches the program alone, and
// it ends as the program ends, by the same signal if need be.
std::optional<Launch> WithSlowOpens(Launch launch) {
  static const bool can_trace =
      access("/usr/bin/strace", X_OK) == 0 &&
      std::system("/usr/bin/strace -qq -o /dev/null /bin/true >/dev/null 2>&1") == 0;
  if (!can_trace) return std::nullopt;
  std::vector<std::string> args = {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null",
                                   "-e", "trace=openat", "-e",
                                   "inject=openat:delay_enter=4000", "--"};
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  launch.args = std::move(args);
  launch.env["ASAN_OPTIONS"] = "detect_leaks=0";  // LeakSanitizer cannot run traced
  return launch;
}

class FaultTest : public BoardTest {
 protected:
  // C:\BBS with `areas` AreaFiles, every name in lower case as a DOS disk
  // mounted on Linux shows them.
  void LargeBoard(int areas) {
    board.MapDrive('C');
    for (const std::string& a : AreaTexts(areas)) {
      std::string lower = a;
      for (char& c : lower) c = static_cast<char>(std::tolower(c));
      board.WriteAreaFile("c/bbs/system" + lower + ".bbs", "C:\\FILES\\A" + a + "\\");
    }
    board.WriteDirBbs("c/FILES/A7", "Area seven\r\n");
  }

  Launch WithCwdFile(Launch launch) {
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    return launch;
  }

  void WriteSentinel() {
    FILE* f = std::fopen(CwdFilePath().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(kSentinel, f);
    std::fclose(f);
  }

  std::string Host(const std::string& rel) const {
    return rel.empty() ? board.root().string() : (board.root() / rel).string();
  }
};

// ---------------------------------------------------------------------------
// Signals at the first prompt, during the scan of a large board, and at the
// second prompt.

enum class Moment { kFirstPrompt, kScan, kSecondPrompt };

struct SignalCase {
  const char* name;
  int signal;
  Moment moment;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class FaultSignal : public FaultTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(FaultSignal, EndsAsDocumentedAndRestoresTheTerminal) {
  const SignalCase& c = GetParam();
  LargeBoard(255);
  WriteSentinel();
  Launch launch = WithCwdFile(LaunchFor(ZarnPath(), {"C:\\BBS"}));
  if (c.moment == Moment::kScan) {
    std::optional<Launch> slow = WithSlowOpens(launch);
    if (!slow) GTEST_SKIP() << "needs strace, and tracing allowed, to make the scan last";
    launch = *slow;
  }
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  if (c.moment != Moment::kFirstPrompt) s->Type("\r");
  if (c.moment == Moment::kScan) {
    ASSERT_TRUE(s->WaitForText("Now reading all SYSTEM*.BBS files"));
  }
  if (c.moment == Moment::kSecondPrompt) {
    // Not "Now reading" first: the cleared screen may be the first one seen.
    ASSERT_TRUE(s->WaitForText("Pick an area to Zarn! to"));
    ASSERT_TRUE(s->WaitForText(" Area Number : "));  // the screen was cleared
  }
  // To the group: under strace that is the program's, and strace's own.
  ASSERT_EQ(kill(c.moment == Moment::kScan ? -s->pid() : s->pid(), c.signal), 0);
  ASSERT_TRUE(s->WaitForExit());

  std::string screen = ScreenText(*s);
  if (c.moment == Moment::kScan) {
    // Hit while reading: the list was never drawn.
    EXPECT_EQ(Count(screen, "Pick an area"), 0u) << s->ScreenDump();
    EXPECT_NE(screen.find("Now reading"), std::string::npos) << s->ScreenDump();
  }
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  EXPECT_EQ(s->out(), "");  // no failure report
  if (c.signal == SIGINT) {
    // The break: "^C", status 255, and the directory recorded as at any end.
    EXPECT_NE(screen.find("^C"), std::string::npos) << s->ScreenDump();
    EXPECT_EQ(s->exit_code(), 255);
    EXPECT_EQ(ReadCwdFile(), Host(""));
  } else {
    // Death by the signal, after the terminal was put back; the directory
    // file is left as it was (the shell integration then stays put).
    EXPECT_EQ(s->exit_code(), 128 + c.signal);
    EXPECT_EQ(ReadCwdFile(), kSentinel);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, FaultSignal,
    ::testing::Values(SignalCase{"IntAtFirstPrompt", SIGINT, Moment::kFirstPrompt},
                      SignalCase{"IntDuringScan", SIGINT, Moment::kScan},
                      SignalCase{"IntAtSecondPrompt", SIGINT, Moment::kSecondPrompt},
                      SignalCase{"TermAtFirstPrompt", SIGTERM, Moment::kFirstPrompt},
                      SignalCase{"TermDuringScan", SIGTERM, Moment::kScan},
                      SignalCase{"TermAtSecondPrompt", SIGTERM, Moment::kSecondPrompt},
                      SignalCase{"HupAtFirstPrompt", SIGHUP, Moment::kFirstPrompt},
                      SignalCase{"HupDuringScan", SIGHUP, Moment::kScan},
                      SignalCase{"HupAtSecondPrompt", SIGHUP, Moment::kSecondPrompt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A terminal that goes away: however the program learns of it first (the
// hang-up signal, or a read that fails), it ends by SIGHUP, with the
// directory file left as it was and no report of a failed read.

struct GoneCase {
  const char* name;
  bool second_prompt;
  std::vector<int> blocked;  // handed down blocked: only the failed read tells
  std::vector<int> ignored;  // handed down ignored, as under nohup
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class FaultTerminalGone : public FaultTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(FaultTerminalGone, EndsByTheHangUpSignal) {
  const GoneCase& c = GetParam();
  LargeBoard(20);
  WriteSentinel();
  Launch launch = WithCwdFile(LaunchFor(ZarnPath(), {"C:\\BBS"}));
  launch.blocked = c.blocked;
  launch.ignored = c.ignored;
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  if (c.second_prompt) {
    s->Type("\r");
    ASSERT_TRUE(s->WaitForText("Pick an area to Zarn! to"));
    ASSERT_TRUE(s->WaitForText(" Area Number : "));
  }
  s->HangUp();
  ASSERT_TRUE(s->WaitForExit()) << "still running after the terminal went away";
  EXPECT_EQ(s->exit_code(), 128 + SIGHUP) << s->out() << s->err();
  EXPECT_EQ(ReadCwdFile(), kSentinel);
  EXPECT_EQ(s->out(), "");
  EXPECT_EQ(s->err().find("keyboard"), std::string::npos) << s->err();
}

INSTANTIATE_TEST_SUITE_P(
    AtEitherPrompt, FaultTerminalGone,
    ::testing::Values(GoneCase{"FirstPrompt", false, {}, {}},
                      GoneCase{"SecondPrompt", true, {}, {}},
                      GoneCase{"FirstPromptHangupBlocked", false, {SIGHUP}, {}},
                      GoneCase{"SecondPromptHangupBlocked", true, {SIGHUP}, {}},
                      GoneCase{"FirstPromptHangupIgnored", false, {}, {SIGHUP}},
                      GoneCase{"SecondPromptHangupIgnoredAndBlocked", true, {SIGHUP}, {SIGHUP}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A board the sysop may read but not write.

TEST_F(FaultTest, ReadOnlyBoardServesEveryPath) {
  board.MapDrive('C');
  board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\");
  board.WriteAreaFile("c/BBS/SYSTEM8.BBS", "\\FILES\\UP\\");  // not hooked
  board.WriteAreaFile("c/BBS/SYSTEM12.BBS", "C:\\FILES\\DOWN\\");
  board.WriteDirBbs("c/FILES/UP", "Uploads\r\n");
  board.MakeDir("c/FILES/DOWN");
  // Read and search for everyone, write for no one.
  for (const auto& e : std::filesystem::recursive_directory_iterator(board.root())) {
    std::filesystem::permissions(e.path(),
                                 e.is_directory() ? std::filesystem::perms(0555)
                                                  : std::filesystem::perms(0444));
  }
  std::filesystem::permissions(board.root(), std::filesystem::perms(0555));

  struct PathCase {
    const char* name;
    std::string program;
    std::vector<std::string> params;
    std::string typed;   // empty: the area is a parameter
    std::string expect;  // on the screen
    int status = 0;
  };
  const std::vector<PathCase> paths = {
      {"jump", ZarnPath(), {"C:\\BBS", "7"}, "", " - Uploads"},
      {"prompt and list", ZarnPath(), {"C:\\BBS"}, "\r12\r", "Jumping to Area No. 12"},
      {"list by number", Zarn10Path(), {"C:\\BBS"}, "\r7\r", " - Uploads"},
      {"not hooked", ZarnPath(), {"C:\\BBS", "8"}, "", "File Area 8 hooked up Boss!", 65},
      {"missing", ZarnPath(), {"C:\\BBS", "9"}, "", "Could not find C:\\BBS\\SYSTEM9.BBS Boss!",
       66},
      {"no area files", ZarnPath(), {"C:\\FILES"}, "", "No SYSTEM??.BBS files in C:\\FILES\\", 66},
  };
  for (bool nobody : {false, true}) {
    for (const PathCase& p : paths) {
      SCOPED_TRACE(std::string(p.name) + (nobody ? " (as nobody)" : " (as the test's user)"));
      Launch launch = LaunchFor(p.program, p.params);
      if (nobody) {
        launch.as_nobody = true;
      } else {
        launch = WithCwdFile(launch);
      }
      auto s = Start(launch);
      if (!p.typed.empty()) {
        ASSERT_TRUE(s->WaitForText(" Area Number : "));
        s->Type("\r");
        ASSERT_TRUE(s->WaitForText("Pick an area to Zarn! to"));
        ASSERT_TRUE(s->WaitForText(" Area Number : "));
        s->Type(p.typed.substr(1));
      }
      ASSERT_TRUE(s->WaitForExit());
      EXPECT_NE(ScreenText(*s).find(p.expect), std::string::npos) << s->ScreenDump();
      EXPECT_EQ(s->exit_code(), p.status) << s->err();
      EXPECT_EQ(s->out(), "");
    }
  }
}

// ---------------------------------------------------------------------------
// Bad boards: each row is one board and what the program must make of it.

struct BadBoard {
  const char* name;
  std::function<void(Board&)> make;
  bool zarn10 = false;
  std::vector<std::string> params;  // after the program
  std::string typed;                // lines typed (no terminal), then end of input
  std::vector<std::string> expect;  // each somewhere in the output
  std::vector<std::string> absent;  // none of these anywhere
  int exit_code = 0;
  std::string cwd;                  // where the run leaves the user, below the board
  bool unprivileged = false;        // needs a user whom modes bind
  // Changes made while the program waits at its first prompt and undone
  // after it ends, for entries the board's snapshot cannot take.
  std::function<void(Board&)> at_prompt;
  std::function<void(Board&)> after;
};

void PrintTo(const BadBoard& b, std::ostream* os) { *os << b.name; }

// Drive C: with the directory C:\FILES\UP and its description.
void Hooked(Board& b) {
  b.MapDrive('C');
  b.WriteDirBbs("c/FILES/UP", "Uploads\r\n");
}

void Fifo(Board& b, const std::string& rel) {
  b.MakeDir(std::filesystem::path(rel).parent_path());
  ASSERT_EQ(mkfifo(b.Path(rel).c_str(), 0644), 0);
}

// `rel` and `rel`.b point at each other; the second name is no 8.3 name, so
// searches see only the first. A loop cannot be snapshot (resolving it
// fails), so it exists only while the program runs; removing it gives its
// directory back its modification time.
struct SymlinkLoop {
  std::function<void(Board&)> make;
  std::function<void(Board&)> remove;
};

SymlinkLoop Loop(const std::string& rel) {
  auto times = std::make_shared<std::array<timespec, 2>>();
  return {
      [rel, times](Board& b) {
        std::filesystem::path p = b.Path(rel);
        struct stat st;
        ASSERT_EQ(stat(p.parent_path().c_str(), &st), 0);
        *times = {st.st_atim, st.st_mtim};
        std::filesystem::create_symlink(p.filename().string() + ".b", p);
        std::filesystem::create_symlink(p.filename(), p.string() + ".b");
      },
      [rel, times](Board& b) {
        std::filesystem::path p = b.Path(rel);
        std::filesystem::remove(p);
        std::filesystem::remove(p.string() + ".b");
        utimensat(AT_FDCWD, p.parent_path().c_str(), times->data(), 0);
      }};
}

const SymlinkLoop kAreaFileLoop = Loop("c/BBS/SYSTEM5.BBS");
const SymlinkLoop kDescriptionLoop = Loop("c/FILES/UP/dir.bbs");

const std::string kDeepDir = [] {
  std::string dir;
  while (dir.size() < 290) dir += "\\DEEPDIRS";
  return dir;
}();

// Each row names only what sets it apart; GCC 12 warns about every member a
// designated initializer leaves to its default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const BadBoard kBadBoards[] = {
    {.name = "AreaFileOf0Bytes",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\", ' ', 0);
     },
     .params = {"C:\\BBS", "7"},
     .expect = {"Runtime error 100 at 0002:0002.\n"},
     .exit_code = 100},
    {.name = "AreaFileOf211Bytes",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\", ' ', 211);
     },
     .params = {"C:\\BBS", "7"},
     .expect = {"Runtime error 100 at 0002:0002.\n"},
     .exit_code = 100},
    {.name = "AreaFileOf212Bytes",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\", ' ', 212);
     },
     .params = {"C:\\BBS", "7"},
     .expect = {" Jumping to Area No. 7 in C:\\FILES\\UP !\n - Uploads\n"},
     .cwd = "c/FILES/UP"},
    {.name = "AreaFileIsADirectory",
     .make = [](Board& b) {
       Hooked(b);
       b.MakeDir("c/BBS/SYSTEM5.BBS");
     },
     .params = {"C:\\BBS", "5"},
     .expect = {"Runtime error 005 at 0002:0001.\n"},
     .exit_code = 5},
    {.name = "AreaFileIsAFifo",
     .make = [](Board& b) {
       Hooked(b);
       Fifo(b, "c/BBS/SYSTEM5.BBS");
     },
     .params = {"C:\\BBS", "5"},
     .expect = {"Runtime error 005 at 0002:0001.\n"},
     .exit_code = 5},
    {.name = "AreaFileIsASymlinkLoop",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM1.BBS", "C:\\FILES\\UP\\");
     },
     .params = {"C:\\BBS"},
     .typed = "5\n",
     .expect = {"Runtime error 003 at 0002:0001.\n"},
     .exit_code = 3,
     .at_prompt = kAreaFileLoop.make,
     .after = kAreaFileLoop.remove},
    {.name = "AreaFileIsAFifoWhileListing",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM1.BBS", "C:\\FILES\\UP\\");
       Fifo(b, "c/BBS/SYSTEM5.BBS");
     },
     .params = {"C:\\BBS"},
     .typed = "\n",
     .expect = {"Runtime error 005 at 0002:0001.\n"},
     .exit_code = 5},
    {.name = "DescriptionIsADirectory",
     .make = [](Board& b) {
       b.MapDrive('C');
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\");
       b.MakeDir("c/FILES/UP/dir.bbs");
     },
     .params = {"C:\\BBS", "7"},
     .expect = {" Jumping to Area No. 7 in C:\\FILES\\UP !\n", "Runtime error 005 at 0003:0001.\n"},
     .exit_code = 5,
     .cwd = "c/FILES/UP"},
    {.name = "DescriptionIsAFifo",
     .make = [](Board& b) {
       b.MapDrive('C');
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\");
       Fifo(b, "c/FILES/UP/dir.bbs");
     },
     .params = {"C:\\BBS", "7"},
     .expect = {"Runtime error 005 at 0003:0001.\n"},
     .exit_code = 5,
     .cwd = "c/FILES/UP"},
    {.name = "DescriptionIsASymlinkLoop",
     .make = [](Board& b) {
       b.MapDrive('C');
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\");
       b.MakeDir("c/FILES/UP");
     },
     .params = {"C:\\BBS"},
     .typed = "7\n",
     .expect = {"Runtime error 003 at 0003:0001.\n"},
     .exit_code = 3,
     .cwd = "c/FILES/UP",
     .at_prompt = kDescriptionLoop.make,
     .after = kDescriptionLoop.remove},
    {.name = "AreaFileUnreadable",
     .make = [](Board& b) {
       Hooked(b);
       std::filesystem::permissions(b.root(), std::filesystem::perms(0755));
       std::filesystem::permissions(b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\"),
                                    std::filesystem::perms::none);
     },
     .params = {"C:\\BBS", "7"},
     .expect = {"Runtime error 005 at 0002:0001.\n"},
     .exit_code = 5,
     .unprivileged = true},
    {.name = "AreaPathOfZeroBytes",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", std::string(40, '\0'));
     },
     .params = {"C:\\BBS", "7"},
     .expect = {" Don't think you've got File Area 7 hooked up Boss!\n\n"},
     .exit_code = 65},
    {.name = "AreaPathOfBackslashes",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", std::string(40, '\\'));
     },
     .params = {"C:\\BBS", "7"},
     .expect = {" Don't think you've got File Area 7 hooked up Boss!\n\n"},
     .exit_code = 65},
    // Escape shows as its arrow glyph; the bell rings and takes no column.
    {.name = "AreaPathWithEscAndBel",
     .make = [](Board& b) {
       b.MapDrive('C');
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\F\x1b[2J\\U\aP\\");
       b.WriteDirBbs("c/F\x1b[2J/U\aP", "Odd\x1b]0;title\a\r\n");
     },
     .params = {"C:\\BBS", "7"},
     .expect = {" Jumping to Area No. 7 in C:\\F\u2190[2J\\U\aP !\n - Odd\u2190]0;title\a\n"},
     .cwd = "c/F\x1b[2J/U\aP"},
    // The jump line shows the zero as a blank; the name ends at it.
    {.name = "AreaPathWithZeroInside",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", std::string("C:\\FILES\\UP\\\0OLD\\", 17));
     },
     .params = {"C:\\BBS", "7"},
     .expect = {" Jumping to Area No. 7 in C:\\FILES\\UP\\ OLD !\n - Uploads\n"},
     .cwd = "c/FILES/UP"},
    // In search order the 255th file is SYSTEMP5.BBS; P6 and later are not
    // listed (nor read), but can still be typed.
    {.name = "ThreeHundredAreaFiles",
     .make = [](Board& b) {
       b.MapDrive('C');
       for (const std::string& a : AreaTexts(300))
         b.WriteAreaFile("c/BBS/SYSTEM" + a + ".BBS", "C:\\FILES\\A" + a + "\\");
       b.MakeDir("c/FILES/AQ3");
     },
     .params = {"C:\\BBS"},
     .typed = "\nQ3\n",
     .expect = {" 1 =       A1   ", "P5 =      AP5   \n\n\n Pick",
                " Jumping to Area No. Q3 in C:\\FILES\\AQ3 !\n"},
     .absent = {"P6 ="},
     .cwd = "c/FILES/AQ3"},
    // No slot for -1: only area 7 is listed; -1 can still be typed.
    {.name = "MinusOneForZarn10",
     .make = [](Board& b) {
       Hooked(b);
       b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\UP\\");
       b.WriteAreaFile("c/BBS/SYSTEM-1.BBS", "C:\\FILES\\UP\\");
     },
     .zarn10 = true,
     .params = {"C:\\BBS"},
     .typed = "\n-1\n",
     .expect = {"Please Wait.\n 7 =       UP   \n\n Pick",
                " Jumping to Area No. -1 in C:\\FILES\\UP !\n"},
     .cwd = "c/FILES/UP"},
    // A name cut to fit a text is not the name given: it finds nothing,
    // though the directory and its AreaFile exist.
    {.name = "SystemPathOf300Characters",
     .make = [](Board& b) {
       Hooked(b);
       std::string host = "c";
       for (std::size_t i = 0; i < kDeepDir.size(); i += 9) host += "/DEEPDIRS";
       b.WriteAreaFile(host + "/SYSTEM7.BBS", "C:\\FILES\\UP\\");
     },
     .params = {"C:" + kDeepDir, "7"},
     .expect = {" No SYSTEM??.BBS files in C:\\DEEPDIRS\\DEEPDIRS"},
     .exit_code = 66},
};
#pragma GCC diagnostic pop

class FaultBadBoard : public FaultTest, public ::testing::WithParamInterface<BadBoard> {};

TEST_P(FaultBadBoard, ReportsAndNeverBlocks) {
  const BadBoard& c = GetParam();
  c.make(board);
  Launch launch = LaunchFor(c.zarn10 ? Zarn10Path() : ZarnPath(), c.params);
  launch.terminal = false;
  if (c.unprivileged) {
    launch.as_nobody = true;
  } else {
    launch = WithCwdFile(launch);
  }
  auto s = Start(launch);
  if (c.at_prompt) {
    ASSERT_TRUE(s->WaitForText(" Area Number : "));
    c.at_prompt(board);
  }
  s->Type(c.typed);
  s->CloseInput();
  // A FIFO or a loop must fail at once, not wait for a writer.
  bool ended = s->WaitForExit();
  if (c.after) c.after(board);
  ASSERT_TRUE(ended);
  for (const std::string& text : c.expect) {
    EXPECT_NE(s->out().find(text), std::string::npos) << "missing: " << text << "\n" << s->out();
  }
  for (const std::string& text : c.absent) {
    EXPECT_EQ(s->out().find(text), std::string::npos) << "present: " << text;
  }
  EXPECT_EQ(s->out().find('\x1b'), std::string::npos) << "a control sequence reached the screen";
  EXPECT_EQ(s->exit_code(), c.exit_code) << s->out() << s->err();
  if (!c.unprivileged) {
    EXPECT_EQ(ReadCwdFile(), Host(c.cwd));
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, FaultBadBoard, ::testing::ValuesIn(kBadBoards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pty
