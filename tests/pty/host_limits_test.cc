// Runs that meet the host's limits: an output that cannot be written, no
// file descriptors left, a directory the run may not read, a file size
// limit of zero, and every signal whose default action ends a process.
// Each ends with a status that says so, never with a claim about the
// board, and never leaves the terminal in the run's mode.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

using namespace std::chrono_literals;

struct Program {
  std::string path;
  std::string name;
};

std::vector<Program> Programs() { return {{ZarnPath(), "zarn"}, {Zarn10Path(), "zarn10"}}; }

// The terminal in the run's own mode: no line editing, no echo.
bool RunMode(const termios& t) { return (t.c_lflag & (ICANON | ECHO)) == 0; }

::testing::AssertionResult WaitUntil(Session& s, const std::function<bool()>& done,
                                     const std::string& what) {
  return s.WaitUntil(done, what);
}

// The launch run through sh with `shell` (limits, redirections) before it
// becomes the program: the pid stays the same.
Launch Through(Launch launch, const std::string& shell) {
  std::vector<std::string> args = {"/bin/sh", "-c", shell + " exec \"$0\" \"$@\""};
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  launch.args = std::move(args);
  return launch;
}

std::string LastLine(const std::string& out) {
  std::vector<std::string> lines = SplitLines(out);
  return lines.empty() ? "" : lines.back() + "\n";
}

class HostLimitsTest : public BoardTest {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
    board.WriteAreaFile("c/BBS/SYSTEM8.BBS", "C:\\FILES\\", ' ', 211);
    board.WriteDirBbs("c/FILES", "Files\r\n");
    // The same board as names in mixed case, where a lookup must read
    // the directory.
    board.MapDrive('E');
    board.WriteAreaFile("e/Bbs/System7.Bbs", "E:\\Files\\");
    board.MakeDir("e/Files");
    // A system directory the run may not read.
    board.WriteAreaFile("c/LOCKED/SYSTEM7.BBS", "C:\\FILES\\");
    std::filesystem::permissions(board.Path("c/LOCKED"), std::filesystem::perms::owner_exec |
                                                             std::filesystem::perms::group_exec |
                                                             std::filesystem::perms::others_exec);
  }

  // A file outside the board for what the run writes through a redirection.
  std::string OutsideFile(const std::string& name) {
    return (CwdFilePath().parent_path() / name).string();
  }
};

// ---------------------------------------------------------------------------
// --help and --version that cannot write their answer fail as every other
// option does.

TEST_F(HostLimitsTest, AnswerThatCannotBeWrittenIsAFailedWrite) {
  struct Case {
    std::vector<std::string> params;
    const char* redirect;
  };
  const Case cases[] = {
      {{"--help"}, ">/dev/full"},        {{"--help"}, ">&-"},
      {{"-h"}, ">/dev/full"},            {{"--version"}, ">/dev/full"},
      {{"--version"}, ">&-"},            {{"--list", "C:\\BBS"}, ">/dev/full"},
      {{"--path", "C:\\BBS", "7"}, ">&-"},
  };
  for (const Program& p : Programs()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(p.name + " " + c.params[0] + " " + c.redirect);
      Launch launch = LaunchFor(p.path, c.params);
      launch.terminal = false;
      launch.args = {"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" ") + c.redirect, p.path};
      launch.args.insert(launch.args.end(), c.params.begin(), c.params.end());
      auto s = Run(launch);
      EXPECT_EQ(s->exit_code(), 101);
      EXPECT_EQ(s->err(), p.name + ": could not write to standard output\n");
    }
  }
}

// ---------------------------------------------------------------------------
// A search the host could not make is a failed DOS operation with its code,
// in the dialogue and in every option: never "no AreaFiles".

struct SearchCase {
  const char* name;
  std::vector<std::string> params;
  const char* limit;  // shell commands before the program starts
  bool unprivileged;  // needs the run to be bound by file modes
  int code;
  const char* reason;  // part of the line on standard error
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class HostFailedSearch : public HostLimitsTest, public ::testing::WithParamInterface<SearchCase> {};

// Whether the program starts at all under `limit`: a sanitizer build
// needs a descriptor free to load its libraries.
bool StartsUnder(const std::string& limit) {
  Launch plain;
  plain.args = {ZarnPath(), "--version"};
  plain.terminal = false;
  Launch launch = Through(plain, limit);
  Session s(launch);
  return s.WaitForExit() && s.exit_code() == 0;
}

TEST_P(HostFailedSearch, IsAFailureWithItsCode) {
  const SearchCase& c = GetParam();
  if (!StartsUnder(c.limit)) GTEST_SKIP() << "the program does not start under " << c.limit;
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    Launch launch = Through(LaunchFor(p.path, c.params), c.limit);
    launch.terminal = false;
    launch.as_nobody = c.unprivileged;
    // LeakSanitizer needs descriptors of its own at the end.
    launch.env["ASAN_OPTIONS"] = "detect_leaks=0";
    auto s = Start(launch);
    s->CloseInput();
    ASSERT_TRUE(s->WaitForExit());
    EXPECT_EQ(s->exit_code(), c.code);
    EXPECT_EQ(s->out().find("No SYSTEM??.BBS"), std::string::npos) << s->out();
    EXPECT_EQ(s->err().find("no SYSTEM*.BBS"), std::string::npos) << s->err();
    EXPECT_EQ(s->err().find("Could not find"), std::string::npos) << s->err();
    EXPECT_EQ(s->err().find("no area file"), std::string::npos) << s->err();
    EXPECT_NE(s->err().find(c.reason), std::string::npos) << s->err();
    EXPECT_EQ(SplitLines(s->err()).size(), 1u) << s->err();
    if (c.params[0].starts_with("--")) {
      EXPECT_EQ(s->out(), "");
    } else {
      EXPECT_TRUE(IsFailureLine(LastLine(s->out()), c.code)) << s->out();
    }
  }
}

const SearchCase kSearches[] = {
    {"DialogueOutOfDescriptors", {"C:\\BBS"}, "ulimit -n 3 &&", false, 4, "Too many open files"},
    {"JumpOutOfDescriptors", {"C:\\BBS", "7"}, "ulimit -n 3 &&", false, 4,
     "Too many open files"},
    {"JumpMixedCaseOutOfDescriptors", {"E:\\BBS", "7"}, "ulimit -n 3 &&", false, 4,
     "Too many open files"},
    {"ListOutOfDescriptors", {"--list", "C:\\BBS"}, "ulimit -n 3 &&", false, 4,
     "Too many open files"},
    {"CheckOutOfDescriptors", {"--check", "C:\\BBS"}, "ulimit -n 3 &&", false, 4,
     "Too many open files"},
    {"PathOutOfDescriptors", {"--path", "C:\\BBS", "7"}, "ulimit -n 3 &&", false, 4,
     "Too many open files"},
    {"PathMixedCaseOutOfDescriptors", {"--path", "E:\\BBS", "7"}, "ulimit -n 3 &&", false, 4,
     "Too many open files"},
    {"DialogueUnreadableDirectory", {"C:\\LOCKED"}, "", true, 5, "Permission denied"},
    {"ListUnreadableDirectory", {"--list", "C:\\LOCKED"}, "", true, 5, "Permission denied"},
};
INSTANTIATE_TEST_SUITE_P(Searches, HostFailedSearch, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

// The same on a terminal: the banner stays, the report line goes to
// standard output, and the terminal is given back.
TEST_F(HostLimitsTest, FailedSearchOnATerminal) {
  // One descriptor for the terminal, none for the search.
  // (A descriptor the test runner left open must not take the terminal's.)
  Launch launch = Through(LaunchFor(ZarnPath(), {"C:\\BBS"}), "exec 3>&-; ulimit -n 4 &&");
  launch.env["ASAN_OPTIONS"] = "detect_leaks=0";
  auto s = Run(launch);
  EXPECT_EQ(s->exit_code(), 4);
  EXPECT_EQ(s->Row(2).substr(0, 17), " Zarn!   Version ");
  EXPECT_TRUE(IsFailureLine(s->out(), 4)) << s->out() << s->ScreenDump();
  EXPECT_NE(s->err().find("Too many open files"), std::string::npos) << s->err();
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

// ---------------------------------------------------------------------------
// Every signal whose default action ends the process: the terminal gets its
// settings back, then the run ends by that signal, recording nothing.

struct FatalCase {
  const char* name;
  int signal;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class HostFatalSignal : public HostLimitsTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(HostFatalSignal, RestoresTheTerminalAndEndsByIt) {
  const FatalCase& c = GetParam();
  // No core file in the board's directory.
  Launch launch = Through(LaunchFor(ZarnPath(), {"C:\\BBS"}), "ulimit -c 0;");
  launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  ASSERT_TRUE(WaitUntil(*s, [&] { return RunMode(s->SettingsNow()); }, "the run's mode"));
  ASSERT_EQ(kill(s->pid(), c.signal), 0);
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 128 + c.signal);
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  EXPECT_EQ(s->out(), "");
  EXPECT_EQ(ReadCwdFile(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, HostFatalSignal,
    ::testing::Values(FatalCase{"Quit", SIGQUIT}, FatalCase{"Usr1", SIGUSR1},
                      FatalCase{"Usr2", SIGUSR2}, FatalCase{"Alrm", SIGALRM},
                      FatalCase{"Vtalrm", SIGVTALRM}, FatalCase{"Prof", SIGPROF},
                      FatalCase{"Xcpu", SIGXCPU}, FatalCase{"Xfsz", SIGXFSZ},
                      FatalCase{"Io", SIGIO}, FatalCase{"Pwr", SIGPWR},
                      FatalCase{"Stkflt", SIGSTKFLT}, FatalCase{"Sys", SIGSYS},
                      FatalCase{"Trap", SIGTRAP}, FatalCase{"Abrt", SIGABRT},
                      FatalCase{"Segv", SIGSEGV}, FatalCase{"Bus", SIGBUS},
                      FatalCase{"Fpe", SIGFPE}, FatalCase{"Ill", SIGILL},
                      FatalCase{"RtMin", SIGRTMIN}, FatalCase{"RtMax", SIGRTMAX}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed output is a failed write to report, not a reason to die: the
// broken-pipe signal leaves the dialogue going.
TEST_F(HostLimitsTest, BrokenPipeSignalLeavesTheDialogueGoing) {
  auto s = Start(LaunchFor(ZarnPath(), {"C:\\BBS"}));
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  ASSERT_TRUE(WaitUntil(*s, [&] { return RunMode(s->SettingsNow()); }, "the run's mode"));
  ASSERT_EQ(kill(s->pid(), SIGPIPE), 0);
  s->Type("7\r");
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 0);
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

// A file size limit of zero and a report whose line goes to a file: the
// write ends the run by SIGXFSZ, with the terminal given back first.
TEST_F(HostLimitsTest, FileSizeLimitLeavesTheTerminalAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::string> params;
    std::string redirect;
  };
  const Case cases[] = {
      {"the reason on standard error", {"C:\\BBS", "42"}, "2>'" + OutsideFile("err") + "'"},
      {"the failure line on standard output", {"C:\\BBS", "8"}, ">'" + OutsideFile("out") + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch = LaunchFor(ZarnPath(), c.params);
    launch.args = {"/bin/sh", "-c", "ulimit -f 0; ulimit -c 0; exec \"$0\" \"$@\" " + c.redirect,
                   ZarnPath()};
    launch.args.insert(launch.args.end(), c.params.begin(), c.params.end());
    auto s = Run(launch);
    EXPECT_EQ(s->exit_code(), 128 + SIGXFSZ);
    EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  }
}

}  // namespace
}  // namespace pty
