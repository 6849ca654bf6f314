// The harness checked against plain shell commands, so that a fault in it
// cannot pass for a fault, or a success, of the program.
#include "tests/pty/harness.h"

#include <gtest/gtest.h>

namespace pty {
namespace {

Launch Shell(const std::string& script, bool terminal = true) {
  Launch launch;
  launch.args = {"/bin/sh", "-c", script};
  launch.env = {{"PATH", "/usr/bin:/bin"}};
  launch.terminal = terminal;
  return launch;
}

TEST(Harness, SeparatesTerminalStdoutAndStderr) {
  Session s(Shell("printf 'on screen\\n' >/dev/tty; echo to-out; echo to-err >&2; exit 3"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.Row(1), "on screen");
  EXPECT_EQ(s.Row(2), "");
  EXPECT_EQ(s.cursor(), (Cursor{2, 1}));
  EXPECT_EQ(s.out(), "to-out\n");
  EXPECT_EQ(s.err(), "to-err\n");
  EXPECT_EQ(s.exit_code(), 3);
}

TEST(Harness, RendersUtf8WrapAndCursorMoves) {
  Session s(Shell("printf '\\342\\226\\221%080d\\033[3;5Hx' 0 >/dev/tty"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.Row(1), "\u2591" + std::string(79, '0'));
  EXPECT_EQ(s.Row(2), "0");
  EXPECT_EQ(s.Row(3), "    x");
  EXPECT_EQ(s.cursor(), (Cursor{3, 6}));
}

TEST(Harness, EnvironmentIsOnlyWhatTheTestGives) {
  Launch launch = Shell("env | sort");
  launch.env["ZARN_DRIVE_C"] = "/x";
  launch.cwd = "/tmp";
  Session s(launch);
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.out(), "PATH=/usr/bin:/bin\nPWD=/tmp\nTERM=xterm\nZARN_DRIVE_C=/x\n");
}

TEST(Harness, TypesIntoTheTerminalAndWaitsForText) {
  Launch launch = Shell("stty -echo; printf 'name? ' >/dev/tty; read x; echo \"got $x\"");
  launch.rows = 10;
  Session s(launch);
  ASSERT_TRUE(s.WaitForText("name? "));
  s.Type("abc\r");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.out(), "got abc\n");
  EXPECT_EQ(s.Rows().size(), 10u);
  EXPECT_FALSE(SameTerminalSettings(s.settings_before(), s.SettingsNow()));
}

TEST(Harness, AnswersCursorPositionReports) {
  Session s(Shell("stty raw -echo; printf 'abc\\033[6n' >/dev/tty; "
                  "dd bs=1 count=6 2>/dev/null | od -An -c; stty sane"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_NE(s.out().find("[   1   ;   4   R"), std::string::npos) << s.out();
}

TEST(Harness, SignalDeathShowsAs128PlusSignal) {
  Session s(Shell("kill -TERM $$"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.exit_code(), 128 + 15);
}

TEST(Harness, WithoutTerminalThereIsNoTty) {
  Session s(Shell("if (true </dev/tty) 2>/dev/null; then echo tty; else echo none; fi; "
                  "read x; echo \"got $x\"; read y || echo eof",
                  /*terminal=*/false));
  ASSERT_TRUE(s.WaitForText("none\n"));
  s.Type("line\n");
  ASSERT_TRUE(s.WaitForText("got line\n"));
  s.CloseInput();
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.out(), "none\ngot line\neof\n");
  EXPECT_EQ(s.exit_code(), 0);
}

// A text that never comes fails as soon as nothing more can come: the child
// has exited and its output has ended. No clock decides it.
TEST(Harness, WaitsFailOnceTheProgramHasEnded) {
  Session s(Shell("echo hello >/dev/tty; echo out"));
  auto result = s.WaitForText("absent");
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(" 1|hello"), std::string::npos)
      << result.message();
  EXPECT_NE(std::string(result.message()).find("stdout: \"out\n\""), std::string::npos)
      << result.message();
  EXPECT_TRUE(s.exited());

  Session t(Shell("echo hello", /*terminal=*/false));
  EXPECT_FALSE(t.WaitForText("absent"));
  auto until = t.WaitUntil([&] { return t.out() == "never"; }, "the impossible");
  ASSERT_FALSE(until);
  EXPECT_NE(std::string(until.message()).find("the impossible"), std::string::npos)
      << until.message();
  EXPECT_EQ(t.out(), "hello\n");
}

// The end of the output is when the terminal and the pipes say so, not when
// the child has exited or things have been quiet for a while: whatever still
// holds them (here a grandchild) may write later, and that is seen.
TEST(Harness, OutputOfAGrandchildAfterTheExitIsRead) {
  // The grandchild writes once the child has been reaped: a wait that gave
  // up at the child's exit would have stopped reading by then.
  Session s(Shell("child=$$; (while kill -0 $child 2>/dev/null; do sleep 0.05; done; "
                  "echo late; echo late-err >&2) & exit 0",
                  /*terminal=*/false));
  ASSERT_TRUE(s.WaitForText("late\n"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.out(), "late\n");
  EXPECT_EQ(s.err(), "late-err\n");
  EXPECT_EQ(s.exit_code(), 0);
}

TEST(Harness, WaitForExitReadsTheTerminalUntilItsLastHolderCloses) {
  // The grandchild keeps the terminal (deaf to the hang-up its session
  // leader's exit sends) and writes later than any time a wait could
  // reasonably allow itself after the exit.
  // (An asynchronous list's standard input is /dev/null: fd 3 carries the
  // terminal to it.)
  Session s(Shell("trap '' HUP; exec 3<&0; (sleep 6; printf 'late\\n' >&3; echo late-out) & "
                  "printf 'early\\n' >&3; exit 0"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.Row(1), "early");
  EXPECT_EQ(s.Row(2), "late");
  EXPECT_EQ(s.cursor(), (Cursor{3, 1}));
  EXPECT_EQ(s.out(), "late-out\n");
  EXPECT_EQ(s.exit_code(), 0);
}

// A child that writes much more than the terminal holds, then exits at once.
TEST(Harness, EverythingWrittenBeforeTheExitIsRead) {
  Launch launch = Shell("i=0; while [ $i -lt 3000 ]; do i=$((i+1)); echo \"line $i\"; done "
                        ">/dev/tty; echo done");
  Session s(launch);
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.Row(24), "line 3000");
  EXPECT_EQ(s.cursor(), (Cursor{25, 1}));
  EXPECT_EQ(s.out(), "done\n");
}

TEST(Harness, FailureLineShape) {
  EXPECT_TRUE(IsFailureLine("Runtime error 100 at 0001:00A2.\n", 100));
  EXPECT_TRUE(IsFailureLine("Runtime error 005 at 0004:0003.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 0001:00a2.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 0001:00A2.\r\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 0001-00A2.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 100 at 0001:00a2.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 5 at 0001:00a2.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 001:00a2.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 0001:00g2.\n", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 0001:00a2.", 5));
  EXPECT_FALSE(IsFailureLine("Runtime error 005 at 0001:00a2.\n\n", 5));
  EXPECT_FALSE(IsFailureLine(" Runtime error 005 at 0001:00a2.\n", 5));
}

TEST(Harness, SplitLinesDropsCarriageReturnsBeforeLineFeeds) {
  EXPECT_EQ(SplitLines("a\r\n\nb \nc"),
            (std::vector<std::string>{"a", "", "b ", "c"}));
  EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
}

}  // namespace
}  // namespace pty
