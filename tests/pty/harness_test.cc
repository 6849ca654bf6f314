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

TEST(Harness, WaitForTextFailsWithTheScreen) {
  Session s(Shell("echo hello >/dev/tty"));
  auto result = s.WaitForText("absent", std::chrono::milliseconds{300});
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(" 1|hello"), std::string::npos)
      << result.message();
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
