// examples/try.sh on a terminal, as a new user meets it: it opens bash on
// the sample board with the shell functions loaded, jumps to the area given
// or asks for one, and leaves that shell in the area's directory. (Without a
// terminal it refuses: tests/shell/examples_test.sh.)
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kSource = ZARN_SOURCE_DIR;
const fs::path kSample = kSource / "examples/board";

class TryTest : public BoardTest {
 protected:
  void SetUp() override {
    work_ = CwdFilePath().parent_path();
    fs::create_directories(work_ / "home");
    fs::create_directories(work_ / "elsewhere");
    sample_before_ = SnapshotTree(kSample);
  }

  void TearDown() override {
    EXPECT_TRUE(TreeUnchanged(sample_before_, kSample)) << "a run changed examples/board";
    BoardTest::TearDown();
  }

  // try.sh with the programs under test (ZARN_TRY_BINDIR: nothing is built),
  // started from a directory outside the board, by a user without a
  // ~/.bashrc.
  std::unique_ptr<Session> StartTry(const std::vector<std::string>& params) {
    Launch launch;
    // The harness takes standard output and error apart; the shell's prompt
    // and its commands' output belong on the terminal.
    launch.args = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/tty 2>&1", "/bin/bash",
                   (kSource / "examples/try.sh").string()};
    launch.args.insert(launch.args.end(), params.begin(), params.end());
    launch.env = {{"PATH", "/usr/bin:/bin"},
                  {"HOME", (work_ / "home").string()},
                  {"ZARN_TRY_BINDIR", fs::path(ZarnPath()).parent_path().string()}};
    launch.cwd = (work_ / "elsewhere").string();
    return Start(launch);
  }

  // The directory try.sh's shell is in, as the shell itself says.
  std::string ShellDirectory(Session& s) {
    fs::remove(work_ / "home/where");
    // The quotes keep the typed line from matching the output.
    s.Type("pwd >\"$HOME/where\"; echo WR''OTE\r");
    EXPECT_TRUE(s.WaitForText("WROTE"));
    std::ifstream in(work_ / "home/where");
    std::string dir;
    std::getline(in, dir);
    return dir;
  }

  bool OnScreen(const Session& s, const std::string& row) {
    for (const std::string& r : s.Rows()) {
      if (r == row) return true;
    }
    return false;
  }

  fs::path work_;
  TreeSnapshot sample_before_;
};

TEST_F(TryTest, JumpsToTheAreaGivenAndLeavesItsShellThere) {
  auto s = StartTry({"7"});
  ASSERT_TRUE(s->WaitForText("(zarn) "));
  // The welcome fits an 80-column terminal: each of these is one row.
  EXPECT_TRUE(OnScreen(*s, "The sample board's drive C is")) << s->ScreenDump();
  EXPECT_TRUE(OnScreen(*s, "Its areas are 0 1 2 3 5 7 8 9 12. Try zarn 'C:\\BBS' 7, "
                           "zarn10 'C:\\BBS',"))
      << s->ScreenDump();
  EXPECT_TRUE(OnScreen(*s, "or zarn 'C:\\BBS' alone for the list. 'exit' takes you back."))
      << s->ScreenDump();
  EXPECT_TRUE(OnScreen(*s, " Jumping to Area No. 7 in C:\\BBS\\FILES\\PROGRAMS.OLD !"))
      << s->ScreenDump();
  EXPECT_TRUE(OnScreen(*s, " - Old programs - kept for those who still run them"))
      << s->ScreenDump();
  EXPECT_EQ(ShellDirectory(*s), (kSample / "c/BBS/Files/Programs.old").string());
  s->Type("exit\r");
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_EQ(s->exit_code(), 0);
}

TEST_F(TryTest, ListsTheAreasAndJumpsToTheOnePicked) {
  auto s = StartTry({});
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("Pick an area to Zarn! to"));
  EXPECT_TRUE(OnScreen(*s, " 5 =      C:\\    7 = PROGRAMS.OLD    8 =     TEXT    9 =    CDROM"))
      << s->ScreenDump();
  s->Type("12\r");
  ASSERT_TRUE(s->WaitForText("(zarn) "));
  EXPECT_EQ(ShellDirectory(*s), (kSample / "c/BBS/Files/modems").string());
  s->Type("exit\r");
  ASSERT_TRUE(s->WaitForExit());
}

}  // namespace
}  // namespace pty
