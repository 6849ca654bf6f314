// How a run ends, as a script sees it: the status, the line on standard
// error that says why, and what ZARN_CWD_FILE holds afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr char kUnchanged[] = "UNCHANGED";

bool OnScreen(const Session& s, const std::string& text) {
  for (const std::string& row : s.Rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// Every placeholder {R} in `text` replaced by `root`.
std::string WithRoot(std::string text, const std::string& root) {
  for (std::size_t at; (at = text.find("{R}")) != std::string::npos;) {
    text.replace(at, 3, root);
  }
  return text;
}

// C:\BBS with area 7 (C:\FILES\GAMES, described), area 8 with no drive in its
// AreaPath, area 9 whose AreaPath holds an escape sequence; beside it an
// empty directory, a plain file and a directory nobody may read.
void Board1(Board& b) {
  b.MapDrive('C');
  b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\GAMES\\");
  b.WriteAreaFile("c/BBS/SYSTEM8.BBS", "\\FILES\\");
  b.WriteAreaFile("c/BBS/SYSTEM9.BBS", "\x1b[31mX\\");
  b.WriteDirBbs("c/FILES/GAMES", "Games\r\n");
  b.MakeDir("c/EMPTY");
  b.WriteFile("c/AFILE", "x");
  b.MakeDir("c/LOCKED");
  chmod(b.Path("c/LOCKED").c_str(), 0);
}

// ------------------------------------------------------ statuses, reasons ---

struct ReasonCase {
  const char* name;
  std::vector<std::string> params;
  std::string screen;  // the report as the board's users know it
  int status;
  std::vector<std::string> reason;  // each in the one line on stderr ({R}: the board)
  std::map<std::string, std::string> env = {};
  bool as_nobody = false;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class OutcomeReason : public BoardTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(OutcomeReason, ReportEndsWithItsStatusAndOneLineSayingWhy) {
  const ReasonCase& c = GetParam();
  Board1(board);
  std::string root = board.root().string();
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    Launch launch = LaunchFor(e.path(), c.params);
    launch.terminal = false;
    launch.as_nobody = c.as_nobody;
    for (const auto& [var, value] : c.env) launch.env[var] = WithRoot(value, root);
    auto s = Run(launch);
    EXPECT_NE(s->out().find(c.screen + "\n\n"), std::string::npos) << s->out();
    EXPECT_EQ(s->out().find("Runtime error"), std::string::npos) << s->out();
    EXPECT_EQ(s->exit_code(), c.status);
    const std::string& err = s->err();
    EXPECT_TRUE(err.starts_with(std::string(e.name) + ": ")) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
    for (const std::string& words : c.reason) {
      EXPECT_NE(err.find(WithRoot(words, root)), std::string::npos)
          << "missing: " << WithRoot(words, root) << "\nin: " << err;
    }
  }
}

const ReasonCase kReasons[] = {
    {"Usage", {}, " Correct syntax is :- ", 64, {"no system area given", "man "}},
    {"DriveNotMapped",
     {"D:\\BBS", "7"},
     " No SYSTEM??.BBS files in D:\\BBS\\ Boss!",
     66,
     {"drive D: is not mapped; set ZARN_DRIVE_D to the host directory of drive D"}},
    {"DriveVariableNamesNoDirectory",
     {"D:\\BBS", "7"},
     " No SYSTEM??.BBS files in D:\\BBS\\ Boss!",
     66,
     {"ZARN_DRIVE_D is set to {R}/nonexistent, which is not a directory"},
     {{"ZARN_DRIVE_D", "{R}/nonexistent"}}},
    {"SystemDirectoryMissing",
     {"C:\\NOPE", "7"},
     " No SYSTEM??.BBS files in C:\\NOPE\\ Boss!",
     66,
     {"({R}/c/NOPE): no such directory"}},
    {"SystemDirectoryIsAFile",
     {"C:\\AFILE"},
     " No SYSTEM??.BBS files in C:\\AFILE\\ Boss!",
     66,
     {"({R}/c/AFILE): not a directory"}},
    {"SystemDirectoryEmpty",
     {"C:\\EMPTY", "7"},
     " No SYSTEM??.BBS files in C:\\EMPTY\\ Boss!",
     66,
     {"({R}/c/EMPTY): no entry there matches SYSTEM*.BBS"}},
    {"UnknownAreaNamesTheAreasThere",
     {"C:\\BBS", "42"},
     " Could not find C:\\BBS\\SYSTEM42.BBS Boss!",
     66,
     {"no area file C:\\BBS\\SYSTEM42.BBS ({R}/c/BBS)", "; areas there: 7 8 9"}},
    {"WildcardAreaText",
     {"C:\\BBS", "?"},
     " Could not find C:\\BBS\\SYSTEM?.BBS Boss!",
     66,
     {"names no area file", "areas there: 7 8 9"}},
    {"AreaPathWithoutDrive",
     {"C:\\BBS", "8"},
     " Don't think you've got File Area 8 hooked up Boss!",
     65,
     {"area 8 (C:\\BBS\\SYSTEM8.BBS) has the area path \"\\FILES\\\", which names no drive"}},
    {"AreaPathEscapedAsStored",
     {"C:\\BBS", "9"},
     " Don't think you've got File Area 9 hooked up Boss!",
     65,
     {"the area path \"\\x1B[31mX\\\""}},
};
INSTANTIATE_TEST_SUITE_P(Reports, OutcomeReason, ::testing::ValuesIn(kReasons),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------- the directory file ---

class OutcomeCwdFile : public BoardTest {
 protected:
  void SetUp() override { Board1(board); }

  // The directory the runs below start in: outside the board, where the
  // directory file goes too.
  fs::path StartDir() const { return start_; }

  void WriteCwdFile(const std::string& text) {
    std::ofstream(CwdFilePath(), std::ios::binary) << text;
    chmod(CwdFilePath().c_str(), 0666);
  }

  Launch Jump(const std::string& area, const std::string& cwd_file) {
    start_ = CwdFilePath().parent_path();
    Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS", area});
    launch.cwd = start_.string();
    launch.env["ZARN_CWD_FILE"] = cwd_file;
    return launch;
  }

 private:
  fs::path start_;
};

// A relative name is taken from where the run started, never from the
// area's directory, where "dir.bbs" would have been the board's own file.
TEST_F(OutcomeCwdFile, RelativeNameIsTakenFromTheStartDirectory) {
  for (const char* name : {"cwd", "dir.bbs", "./sub/../cwd"}) {
    SCOPED_TRACE(name);
    Launch launch = Jump("7", name);
    fs::create_directories(StartDir() / "sub");
    auto s = Run(launch);  // the board is checked unchanged
    EXPECT_EQ(s->exit_code(), 0) << s->err();
    std::ifstream in(StartDir() / fs::path(name).filename(), std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, board.Path("c/FILES/GAMES").string());
  }
}

// A FIFO without a reader would block the open for ever: it is a failed
// write, reported at once, with the terminal given back first.
TEST_F(OutcomeCwdFile, FifoWithoutReaderIsAFailedWriteNotAHang) {
  Launch launch = Jump("7", CwdFilePath().string());
  ASSERT_EQ(mkfifo(CwdFilePath().c_str(), 0600), 0);
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 101);
  EXPECT_NE(s->err().find("ZARN_CWD_FILE"), std::string::npos) << s->err();
  EXPECT_EQ(s->err().find('\n'), s->err().size() - 1) << s->err();
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  EXPECT_TRUE(OnScreen(*s, " - Games")) << s->ScreenDump();
}

// A directory the run could not enter is not where it is: the file names the
// drive's current directory, as DOS left it.
TEST_F(OutcomeCwdFile, AreaThatCannotBeEnteredIsNotRecorded) {
  board.WriteAreaFile("c/BBS/SYSTEM6.BBS", "C:\\LOCKED\\");
  WriteCwdFile(kUnchanged);
  Launch launch = Jump("6", CwdFilePath().string());
  launch.as_nobody = true;
  auto s = Run(launch);
  EXPECT_EQ(s->exit_code(), 5) << s->err();
  EXPECT_TRUE(OnScreen(*s, "Jumping to Area No. 6")) << s->ScreenDump();
  EXPECT_EQ(ReadCwdFile(), board.Path("c").string());
}

// Started in a directory removed before the run: a report leaves the file
// alone, so the shell stays put; a jump still records the area.
TEST_F(OutcomeCwdFile, RemovedStartDirectoryIsNeverRecorded) {
  struct Case {
    const char* area;
    int status;
    std::string recorded;
  } cases[] = {{"42", 66, kUnchanged}, {"7", 0, board.Path("c/FILES/GAMES").string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    WriteCwdFile(kUnchanged);
    Launch launch = Jump(c.area, CwdFilePath().string());
    fs::path gone = StartDir() / "gone";
    launch.args.insert(launch.args.begin(),
                       {"/bin/sh", "-c", "mkdir \"$0\" && cd \"$0\" && rmdir \"$0\" && exec \"$@\"",
                        gone.string()});
    launch.terminal = false;
    auto s = Run(launch);
    EXPECT_EQ(s->exit_code(), c.status) << s->err();
    EXPECT_EQ(ReadCwdFile(), c.recorded);
  }
}

// The descriptor the shell functions pass: the directory goes there, with no
// line end; a number that names nothing writable at the start is a lost
// jump, never a success. A jump that nothing follows says how to load the
// functions, after the screen.
TEST_F(OutcomeCwdFile, DescriptorGetsTheDirectoryOrTheRunSaysSo) {
  struct Case {
    const char* name;
    const char* redirect;  // what sh sets up before the program runs
    std::string fd;        // ZARN_CWD_FD; "-" for unset
    bool file;             // ZARN_CWD_FILE set as well
    int status;
    std::string written;   // on the descriptor
    std::string err;       // a part of standard error; empty: nothing
  } cases[] = {
      {"open for writing", "exec 5>\"$1\"", "5", false, 0, board.Path("c/FILES/GAMES").string(), ""},
      {"and a file as well", "exec 5>\"$1\"", "5", true, 0, board.Path("c/FILES/GAMES").string(), ""},
      {"not open", "exec 5>\"$1\"", "6", false, 101, "", "ZARN_CWD_FD (descriptor 6)"},
      {"open for reading", "exec 5<\"$1\"", "5", false, 101, "", "for reading only"},
      {"not a number", "exec 5>\"$1\"", "x5", false, 101, "", "not a descriptor number"},
      {"unset, no file", "exec 5>\"$1\"", "-", false, 0, "", "eval \"$(zarn --init bash)\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path out = CwdFilePath().parent_path() / "fd.out";
    { std::ofstream(out, std::ios::trunc); }
    Launch launch = Jump("7", CwdFilePath().string());
    if (!c.file) launch.env.erase("ZARN_CWD_FILE");
    if (c.fd != "-") launch.env["ZARN_CWD_FD"] = c.fd;
    launch.env["SHELL"] = "/bin/bash";
    launch.args.insert(launch.args.begin(),
                       {"/bin/sh", "-c", std::string(c.redirect) + " && shift && exec \"$@\"",
                        "sh", out.string()});
    launch.terminal = false;
    auto s = Run(launch);
    EXPECT_EQ(s->exit_code(), c.status) << s->err();
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), c.written);
    if (c.err.empty()) {
      EXPECT_EQ(s->err(), "");
    } else {
      EXPECT_NE(s->err().find(c.err), std::string::npos) << s->err();
      EXPECT_EQ(s->err().find('\n'), s->err().size() - 1) << "one line";
    }
    EXPECT_NE(s->out().find(" - Games"), std::string::npos) << "the screen as ever";
  }
}

// A record file too short to read says how short, in words that fit the
// number.
TEST_F(OutcomeCwdFile, ShortAreaFileSaysHowManyBytesItHolds) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{211}}) {
    SCOPED_TRACE(size);
    board.WriteAreaFile("c/BBS/SYSTEM5.BBS", "C:\\FILES\\", ' ', size);
    Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS", "5"});
    launch.terminal = false;
    auto s = Run(launch);
    EXPECT_EQ(s->exit_code(), 100);
    std::string holds = "the file holds " + std::to_string(size) +
                        (size == 1 ? " byte, " : " bytes, ") + "a record needs 212";
    EXPECT_NE(s->err().find(holds), std::string::npos) << s->err();
  }
}

// ------------------------------------------------- the board as it is now ---

class OutcomeBoard : public BoardTest {};

// What the run looked up before a wait for the keyboard is not taken for
// what is there after: the sysop may rename the board's directories meanwhile.
TEST_F(OutcomeBoard, LookupsAfterAKeyboardWaitSeeTheBoardAsItIsNow) {
  for (bool after_list : {false, true}) {
    SCOPED_TRACE(after_list ? "second prompt" : "first prompt");
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
    board.WriteDirBbs("c/FILES", "Files\r\n");
    auto s = Start(LaunchFor(ZarnPath(), {"C:\\BBS"}));
    ASSERT_TRUE(s->WaitForText(" Area Number : "));
    if (after_list) {
      s->Type("\r");
      ASSERT_TRUE(s->WaitForText(" Pick an area to Zarn! to ...."));
      ASSERT_TRUE(s->WaitForText(" Area Number : "));
    }
    ExpectBoardUnchanged();
    fs::rename(board.Path("c/BBS"), board.Path("c/bbs"));
    s->Type("7\r");
    ASSERT_TRUE(s->WaitForExit());
    EXPECT_EQ(s->exit_code(), 0) << s->err();
    EXPECT_TRUE(OnScreen(*s, " - Files")) << s->ScreenDump();
    fs::rename(board.Path("c/bbs"), board.Path("c/BBS"));
  }
}

// ---------------------------------------------------- interrupted calls ---

// A call cut short by a signal (a break on a slow network drive) is asked
// again: never a runtime error. strace makes every other call of a kind on
// the board's paths fail with EINTR.
TEST_F(OutcomeBoard, InterruptedCallsAreRetried) {
  static const bool can_trace =
      access("/usr/bin/strace", X_OK) == 0 &&
      std::system("/usr/bin/strace -qq -o /dev/null /bin/true >/dev/null 2>&1") == 0;
  if (!can_trace) GTEST_SKIP() << "needs strace, and tracing allowed";
  Board1(board);
  for (const char* call : {"openat", "getdents64", "chdir", "close", "newfstatat", "fstat"}) {
    SCOPED_TRACE(call);
    Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS", "7"});
    launch.terminal = false;
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    launch.env["ASAN_OPTIONS"] = "detect_leaks=0";  // LeakSanitizer cannot run traced
    std::vector<std::string> args = {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null"};
    for (const char* rel : {"c", "c/BBS", "c/BBS/SYSTEM7.BBS", "c/FILES", "c/FILES/GAMES",
                            "c/FILES/GAMES/dir.bbs"}) {
      args.insert(args.end(), {"-P", board.Path(rel).string()});
    }
    args.insert(args.end(), {"-e", std::string("trace=") + call, "-e",
                             std::string("inject=") + call + ":error=EINTR:when=1+2", "--"});
    launch.args.insert(launch.args.begin(), args.begin(), args.end());
    auto s = Run(launch);
    EXPECT_EQ(s->exit_code(), 0) << s->out() << s->err();
    EXPECT_NE(s->out().find(" - Games"), std::string::npos) << s->out();
    EXPECT_EQ(ReadCwdFile(), board.Path("c/FILES/GAMES").string());
  }
}

}  // namespace
}  // namespace pty
