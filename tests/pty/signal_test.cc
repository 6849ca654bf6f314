// The break key, stops and hang-ups as a user meets them: the program run
// directly with whatever signal state it inherits, and run from interactive
// shells on the pseudo-terminal, with job control and the shell functions.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

// The terminal in the run's own mode: no line editing, no echo, Ctrl-Z a key.
bool RunMode(const termios& t) {
  return (t.c_lflag & (ICANON | ECHO)) == 0 && t.c_cc[VSUSP] == _POSIX_VDISABLE;
}

// The state letter of /proc/PID/stat ('T' stopped), or 0 once it is gone.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  std::size_t paren = line.rfind(')');
  if (paren == std::string::npos || paren + 2 >= line.size()) return 0;
  char state = line[paren + 2];
  return state == 'Z' || state == 'X' ? 0 : state;
}

// Waits until `done` holds; fails with the screen once the program has ended
// without it.
::testing::AssertionResult WaitUntil(Session& s, const std::function<bool()>& done,
                                     const std::string& what) {
  return s.WaitUntil(done, what);
}

class SignalTest : public BoardTest {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
    board.WriteAreaFile("c/BBS/SYSTEM17.BBS", "C:\\FILES\\");
    board.MakeDir("c/FILES");
  }
};

// ---------------------------------------------------------------------------
// The break key, whatever signal mask and dispositions the program inherits
// (a zsh function, say, runs it with SIGINT blocked).

struct MaskCase {
  const char* name;
  std::vector<int> blocked;
  std::vector<int> ignored;
  bool by_kill;  // SIGINT sent to the program, not Ctrl-C typed
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class SignalBreakMask : public SignalTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SignalBreakMask, BreakKeyEndsTheRun) {
  const MaskCase& c = GetParam();
  Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS"});
  launch.blocked = c.blocked;
  launch.ignored = c.ignored;
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  ASSERT_TRUE(WaitUntil(*s, [&] { return RunMode(s->SettingsNow()); }, "the run's mode"));
  if (c.by_kill) {
    ASSERT_EQ(kill(-s->pid(), SIGINT), 0);
  } else {
    s->Type("\x03");
  }
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->Row(8), " Area Number : ^C");
  EXPECT_EQ(s->exit_code(), 255);
  EXPECT_EQ(s->out(), "");
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

const int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};

INSTANTIATE_TEST_SUITE_P(
    Inherited, SignalBreakMask,
    ::testing::Values(MaskCase{"IntBlocked", {SIGINT}, {}, false},
                      MaskCase{"IntIgnored", {}, {SIGINT}, false},
                      MaskCase{"IntBlockedAndIgnored", {SIGINT}, {SIGINT}, false},
                      MaskCase{"IntBlockedSentByKill", {SIGINT}, {}, true},
                      MaskCase{"EveryHandledSignalBlocked",
                               std::vector<int>(std::begin(kHandled), std::end(kHandled)),
                               {},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Keys typed just before Ctrl-C, in one burst: taken and echoed first, in
// order, then "^C", as DOS took keys.

struct BurstCase {
  const char* name;
  bool second_prompt;
  std::string typed;
  std::string row;  // the prompt's row afterwards
};

void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class SignalKeysBeforeBreak : public SignalTest,
                              public ::testing::WithParamInterface<BurstCase> {};

TEST_P(SignalKeysBeforeBreak, AreEchoedBeforeTheBreak) {
  const BurstCase& c = GetParam();
  auto s = Start(LaunchFor(ZarnPath(), {"C:\\BBS"}));
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  int row = 8;
  if (c.second_prompt) {
    s->Type("\r");
    ASSERT_TRUE(s->WaitForText("Pick an area to Zarn! to"));
    ASSERT_TRUE(WaitUntil(*s, [&] { return s->cursor() == Cursor{5, 16}; }, "the second prompt"));
    row = 5;
  }
  s->Type(c.typed);
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->Row(row), c.row) << s->ScreenDump();
  EXPECT_EQ(s->cursor(), (Cursor{row + 1, 1}));
  EXPECT_EQ(s->exit_code(), 255);
  EXPECT_EQ(s->out(), "");
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, SignalKeysBeforeBreak,
    ::testing::Values(BurstCase{"AtTheFirstPrompt", false, "12\x03", " Area Number : 12^C"},
                      BurstCase{"AtTheSecondPrompt", true, "7\x03", " Area Number : 7^C"},
                      BurstCase{"AnEraseAmongThem", false, "ab\x7f" "c\x03",
                                " Area Number : ac^C"},
                      BurstCase{"AWideCharacter", true, "\xc3\xa9\x03",
                                " Area Number : \u00e9^C"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A jump given its area on a terminal: the terminal is in the run's mode
// while it works (keys typed meanwhile stay unechoed, Ctrl-C is the break
// key) and is given back on every end. Under strace every open is held back
// a while, so the run is still working once its banner shows (strace blocks
// the signals itself, so a signal to the process group reaches the program
// alone, and strace ends as it ends).

// `launch` under strace with `options`, where strace can trace.
std::optional<Launch> Traced(Launch launch, const std::vector<std::string>& options) {
  static const bool can_trace =
      access("/usr/bin/strace", X_OK) == 0 &&
      std::system("/usr/bin/strace -qq -o /dev/null /bin/true >/dev/null 2>&1") == 0;
  if (!can_trace) return std::nullopt;
  std::vector<std::string> args = {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("--");
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  launch.args = std::move(args);
  launch.env["ASAN_OPTIONS"] = "detect_leaks=0";  // LeakSanitizer cannot run traced
  return launch;
}

std::optional<Launch> WithSlowOpens(Launch launch) {
  return Traced(std::move(launch),
                {"-e", "trace=openat", "-e", "inject=openat:delay_enter=200000"});
}

class SignalJumpGiven : public SignalTest {
 protected:
  // The jump to area 7, slowed down, started with the directory file holding
  // `before`; waits until its banner shows.
  std::unique_ptr<Session> StartSlowJump(const std::string& before) {
    {
      std::ofstream(CwdFilePath()) << before;
    }
    Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS", "7"});
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    std::optional<Launch> slow = WithSlowOpens(launch);
    if (!slow) return nullptr;
    auto s = Start(*slow);
    EXPECT_TRUE(s->WaitForText(" Zarn!   Version "));
    return s;
  }
};

TEST_F(SignalJumpGiven, HoldsTheRunsModeWhileItWorksAndGivesItBack) {
  auto s = StartSlowJump("(before)");
  if (!s) GTEST_SKIP() << "needs strace, and tracing allowed, to hold the jump";
  if (HasFailure()) return;
  // The banner is out and the AreaFile not yet open: the run is at work.
  EXPECT_FALSE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 0);
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  EXPECT_EQ(ReadCwdFile(), (board.root() / "c" / "FILES").string());
}

TEST_F(SignalJumpGiven, EndsByASignalThatComesWhileItWorks) {
  // A signal that ends the run ends it by that signal, the terminal given
  // back and nothing recorded.
  for (int sig : {SIGTERM, SIGHUP, SIGUSR1}) {
    SCOPED_TRACE(strsignal(sig));
    auto s = StartSlowJump("(before)");
    if (!s) GTEST_SKIP() << "needs strace, and tracing allowed, to hold the jump";
    if (HasFailure()) return;
    ASSERT_EQ(kill(-s->pid(), sig), 0);
    ASSERT_TRUE(s->WaitForExit());
    EXPECT_EQ(s->exit_code(), 128 + sig);
    EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
    EXPECT_EQ(s->out(), "");
    EXPECT_EQ(ReadCwdFile(), "(before)");
  }
}

TEST_F(SignalJumpGiven, BreakKeyWhileItWorksEndsWithTheBreak) {
  // Ctrl-C is the break key from the start, not only at a question: "^C"
  // at the next write, status 255, the terminal given back.
  auto s = StartSlowJump("(before)");
  if (!s) GTEST_SKIP() << "needs strace, and tracing allowed, to hold the jump";
  if (HasFailure()) return;
  ASSERT_EQ(kill(-s->pid(), SIGINT), 0);
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 255);
  EXPECT_NE(s->ScreenDump().find("^C"), std::string::npos) << s->ScreenDump();
  EXPECT_EQ(s->ScreenDump().find("Jumping to Area"), std::string::npos) << s->ScreenDump();
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

// A signal that ends the run while the directory file is being written: the
// file holds the whole directory or what it held before, never a part.
// strace sends SIGTERM as the file is opened, emptied for the name.
TEST_F(SignalJumpGiven, RecordIsWholeOrNotBegunWhenASignalComesAsItIsWritten) {
  {
    std::ofstream(CwdFilePath()) << "(before)";
  }
  Launch launch = LaunchFor(ZarnPath(), {"C:\\BBS", "7"});
  launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
  std::optional<Launch> traced =
      Traced(launch, {"-P", CwdFilePath().string(), "-e", "trace=openat", "-e",
                      "inject=openat:signal=SIGTERM"});
  if (!traced) GTEST_SKIP() << "needs strace, and tracing allowed, to send the signal there";
  auto s = Start(*traced);
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 128 + SIGTERM);
  const std::string whole = (board.root() / "c" / "FILES").string();
  std::optional<std::string> recorded = ReadCwdFile();
  EXPECT_TRUE(recorded == whole || recorded == "(before)") << recorded.value_or("(none)");
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

// ---------------------------------------------------------------------------
// Interactive shells on the pseudo-terminal.

struct Shell {
  const char* name;
  std::vector<std::string> args;  // args[0] found on /usr/bin or /bin
  bool fish = false;
  int break_status = 255;  // what the function hands back after Ctrl-C
};

void PrintTo(const Shell& s, std::ostream* os) { *os << s.name; }

const Shell kBash{"bash", {"bash", "--norc", "--noprofile", "-i"}};
// dash sees the same Ctrl-C as the program and ends the function itself.
const Shell kDash{"dash", {"dash", "-i"}, false, 130};
const Shell kZsh{"zsh", {"zsh", "-f", "-i"}};
const Shell kKsh{"ksh", {"ksh", "-i"}};
const Shell kFish{"fish", {"fish", "--no-config", "-i"}, true};

std::string FindShell(const std::string& name) {
  for (const char* dir : {"/usr/bin/", "/bin/"}) {
    std::string path = dir + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

class ShellTest : public SignalTest {
 protected:
  void SetUp() override {
    SignalTest::SetUp();
    work_ = CwdFilePath().parent_path();
    fs::create_directories(work_ / "bin");
    fs::create_directories(work_ / "tmp");
    fs::create_directories(work_ / "home");
    fs::permissions(work_ / "home", fs::perms::owner_all);
    // The program behind a stand-in that tells its process id.
    std::ofstream wrapper(work_ / "bin/zarn");
    wrapper << "#!/bin/sh\necho $$ >'" << (work_ / "pid.new").string() << "' && mv '"
            << (work_ / "pid.new").string() << "' '" << (work_ / "pid").string() << "'\nexec '"
            << ZarnPath() << "' \"$@\"\n";
    wrapper.close();
    fs::permissions(work_ / "bin/zarn", fs::perms::owner_all);
  }

  // An interactive shell on the terminal, ready for a command line.
  std::unique_ptr<Session> StartShell(const Shell& shell) {
    std::string path = FindShell(shell.args[0]);
    if (path.empty()) return nullptr;
    Launch launch = LaunchFor(path, {});
    // The harness takes standard output and error apart; a shell's prompt
    // and its commands' output belong on the terminal.
    launch.args = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/tty 2>&1", path};
    launch.args.insert(launch.args.end(), shell.args.begin() + 1, shell.args.end());
    launch.env["PATH"] = (work_ / "bin").string() + ":/usr/bin:/bin";
    launch.env["HOME"] = (work_ / "home").string();
    launch.env["TMPDIR"] = (work_ / "tmp").string();
    launch.env["XDG_RUNTIME_DIR"] = (work_ / "home").string();
    launch.env["PS1"] = "$ ";
    auto s = Start(launch);
    // The quotes keep the typed line from matching the output.
    s->Type("echo RE''ADY\r");
    EXPECT_TRUE(s->WaitForText("READY"));
    return s;
  }

  // Types `line` and waits until the program it starts waits at its prompt.
  ::testing::AssertionResult StartProgram(Session& s, const std::string& line) {
    s.Type(line + "\r");
    auto ok = s.WaitForText(" Area Number : ");
    if (!ok) return ok;
    return WaitUntil(s, [&] { return ProgramPid() > 0; }, "the program's pid");
  }

  pid_t ProgramPid() {
    std::ifstream in(work_ / "pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  // Waits until the program has ended: keys typed before that would reach
  // the shell's line in the run's mode, the Enter a bare CR.
  ::testing::AssertionResult WaitForProgramEnd(Session& s, pid_t pid) {
    return WaitUntil(s, [&] { return ProcessState(pid) == 0; }, "the end of the program");
  }

  // Runs `command` in the shell and waits for `marker`, its output.
  ::testing::AssertionResult Say(Session& s, const std::string& command,
                                 const std::string& marker) {
    s.Type(command + "\r");
    return s.WaitForText(marker);
  }

  std::string TempFilesLeft() {
    std::string left;
    for (const auto& e : fs::directory_iterator(work_ / "tmp")) left += e.path().string() + " ";
    return left;
  }

  fs::path work_;
};

#define START_SHELL(s, shell)                                       \
  auto s = StartShell(shell);                                       \
  if (!s) GTEST_SKIP() << (shell).name << " is not installed";      \
  if (::testing::Test::HasFatalFailure() || HasFailure()) return

// ---------------------------------------------------------------------------
// A stop from outside gives the terminal back to the shell; fg takes the
// dialogue up where it was, the typed "1" still on the line.

struct StopCase {
  const char* name;
  Shell shell;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ShellStop : public ShellTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ShellStop, GivesTheTerminalBackAndFgCarriesOn) {
  const StopCase& c = GetParam();
  START_SHELL(s, c.shell);
  const termios shell_settings = s->SettingsNow();
  ASSERT_TRUE(StartProgram(*s, "zarn 'C:\\BBS'"));
  pid_t pid = ProgramPid();
  s->Type("1");
  ASSERT_TRUE(s->WaitForText(" Area Number : 1"));
  ASSERT_EQ(kill(pid, c.signal), 0);
  ASSERT_TRUE(WaitUntil(*s, [&] { return ProcessState(pid) == 'T'; }, "the stop"));
  // The shell reads its lines on the terminal as it had it.
  ASSERT_TRUE(Say(*s, "echo ST''OPPED", "STOPPED"));
  if (c.shell.name == std::string("dash")) {
    EXPECT_TRUE(SameTerminalSettings(shell_settings, s->SettingsNow()));
  }
  s->Type("fg\r");
  ASSERT_TRUE(WaitUntil(*s, [&] { return RunMode(s->SettingsNow()); }, "the run's mode again"));
  s->Type("7\r");
  ASSERT_TRUE(s->WaitForText("Jumping to Area No. 17"));
  ASSERT_TRUE(WaitForProgramEnd(*s, pid));
  ASSERT_TRUE(Say(*s, "echo st=$?", "st=0"));
  if (c.shell.name == std::string("dash")) {
    EXPECT_TRUE(SameTerminalSettings(shell_settings, s->SettingsNow()));
  }
  s->Type("exit\r");
  EXPECT_TRUE(s->WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(
    JobControl, ShellStop,
    ::testing::Values(StopCase{"DashTstp", kDash, SIGTSTP}, StopCase{"DashTtin", kDash, SIGTTIN},
                      StopCase{"DashTtou", kDash, SIGTTOU}, StopCase{"BashTstp", kBash, SIGTSTP},
                      StopCase{"BashTtin", kBash, SIGTTIN}, StopCase{"BashTtou", kBash, SIGTTOU}),
    [](const auto& info) { return std::string(info.param.name); });

// A run started in the background: a jump completes there without touching
// the terminal's settings; a run that asks stops until fg, then asks.
class ShellBackground : public ShellTest, public ::testing::WithParamInterface<Shell> {};

TEST_P(ShellBackground, NeitherHangsNorBreaksTheTerminal) {
  START_SHELL(s, GetParam());
  const termios shell_settings = s->SettingsNow();
  s->Type("zarn 'C:\\BBS' 17 &\r");
  ASSERT_TRUE(s->WaitForText("Jumping to Area No. 17"));
  ASSERT_TRUE(Say(*s, "wait; echo st=$?", "st=0"));
  if (GetParam().name == std::string("dash")) {
    EXPECT_TRUE(SameTerminalSettings(shell_settings, s->SettingsNow()));
  }

  fs::remove(work_ / "pid");
  ASSERT_TRUE(StartProgram(*s, "zarn 'C:\\BBS' &"));
  pid_t pid = ProgramPid();
  ASSERT_TRUE(WaitUntil(*s, [&] { return ProcessState(pid) == 'T'; }, "the stop for input"));
  EXPECT_FALSE(RunMode(s->SettingsNow()));
  s->Type("fg\r");
  ASSERT_TRUE(WaitUntil(*s, [&] { return RunMode(s->SettingsNow()); }, "the run's mode"));
  s->Type("7\r");
  ASSERT_TRUE(s->WaitForText("Jumping to Area No. 7 "));
  ASSERT_TRUE(WaitForProgramEnd(*s, pid));
  ASSERT_TRUE(Say(*s, "echo st2=$?", "st2=0"));
  s->Type("exit\r");
  EXPECT_TRUE(s->WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(JobControl, ShellBackground, ::testing::Values(kDash, kBash),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The shell functions: Ctrl-C ends the run in every shell (zsh runs it with
// SIGINT blocked), and a closed terminal leaves nothing behind: the
// functions make no file at all.

class ShellFunction : public ShellTest, public ::testing::WithParamInterface<Shell> {
 protected:
  ::testing::AssertionResult Source(Session& s) {
    std::string dir = ZARN_SOURCE_DIR;
    if (GetParam().fish) return Say(s, "source '" + dir + "/shell/zarn.fish'; echo SOU''RCED", "SOURCED");
    return Say(s, ". '" + dir + "/shell/zarn.sh'; echo SOU''RCED", "SOURCED");
  }
};

TEST_P(ShellFunction, CtrlCEndsTheRun) {
  START_SHELL(s, GetParam());
  ASSERT_TRUE(Source(*s));
  ASSERT_TRUE(StartProgram(*s, "zarn 'C:\\BBS'"));
  pid_t pid = ProgramPid();
  ASSERT_TRUE(WaitUntil(*s, [&] { return RunMode(s->SettingsNow()); }, "the run's mode"));
  s->Type("\x03");
  ASSERT_TRUE(s->WaitForText(" Area Number : ^C"));
  ASSERT_TRUE(WaitForProgramEnd(*s, pid));
  const std::string status = "st=" + std::to_string(GetParam().break_status);
  ASSERT_TRUE(Say(*s, GetParam().fish ? "echo st=$status" : "echo st=$?", status));
  EXPECT_EQ(TempFilesLeft(), "");
  s->Type("exit\r");
  EXPECT_TRUE(s->WaitForExit());
}

TEST_P(ShellFunction, ClosedTerminalLeavesNothing) {
  START_SHELL(s, GetParam());
  ASSERT_TRUE(Source(*s));
  ASSERT_TRUE(StartProgram(*s, "zarn 'C:\\BBS'"));
  pid_t pid = ProgramPid();
  s->HangUp();
  ASSERT_TRUE(s->WaitForExit()) << "the shell outlived its terminal";
  // The program may still be on its way out once the shell is gone, and
  // nothing it writes tells when it is: look until it has gone.
  while (ProcessState(pid) != 0) poll(nullptr, 0, 10);
  EXPECT_EQ(TempFilesLeft(), "");
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellFunction, ::testing::Values(kBash, kDash, kZsh, kKsh, kFish),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pty
