// The fixture's own promise: a child run as nobody reaches the program and
// the board wherever the tests were built. A clone under a directory that
// others cannot enter (made by mktemp -d, a home of mode 0700 or 0750) is
// where many users keep their work.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

namespace fs = std::filesystem;

// A directory of mode 0700 under /tmp, as mktemp -d makes one, removed at
// the end of the test.
class PrivateDir {
 public:
  PrivateDir() {
    std::string pattern = "/tmp/zarn-private-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
  }
  ~PrivateDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class NobodyTest : public BoardTest {
 protected:
  void SetUp() override {
    // Not root: the child runs as the test's user, who reaches anything the
    // tests themselves reach.
    if (geteuid() != 0) GTEST_SKIP() << "not root: a launch as nobody runs as the test's user";
  }
};

// The program kept where only the test's user may go, as a private clone
// keeps its build: run as nobody, it runs all the same, and as nobody still,
// whom a locked directory keeps out.
TEST_F(NobodyTest, RunsAProgramKeptWhereOnlyTheTestsUserMayGo) {
  PrivateDir clone;
  fs::path program = clone.path() / "build" / "zarn";
  fs::create_directories(program.parent_path());
  fs::copy_file(ZarnPath(), program);
  ASSERT_FALSE(NobodyMay(program, X_OK)) << "the copy should be out of nobody's reach";

  board.MapDrive('C');
  board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  board.WriteDirBbs("c/FILES", "Open\r\n");
  board.WriteAreaFile("c/BBS/SYSTEM6.BBS", "C:\\LOCKED\\");
  board.WriteDirBbs("c/LOCKED", "Locked\r\n");
  fs::permissions(board.Path("c/LOCKED"), fs::perms::none);

  struct Case {
    const char* area;
    int status;
    std::string recorded;
  } cases[] = {{"7", 0, board.Path("c/FILES").string()},
               // Root would enter it; nobody cannot, and the drive's
               // directory is what the run leaves.
               {"6", 5, board.Path("c").string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    Launch launch = LaunchFor(program.string(), {"C:\\BBS", c.area});
    launch.terminal = false;
    launch.as_nobody = true;
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    std::filesystem::remove(CwdFilePath());
    auto s = Run(launch);
    EXPECT_EQ(s->exit_code(), c.status) << s->err();
    EXPECT_NE(s->out().find(std::string("Jumping to Area No. ") + c.area), std::string::npos)
        << s->out() << s->err();
    EXPECT_EQ(ReadCwdFile(), c.recorded);
  }
}

// A TMPDIR inside a directory that others cannot enter would hide a board
// from nobody.
TEST_F(NobodyTest, BoardUnderAPrivateTmpdirIsReachable) {
  PrivateDir tmp;
  const char* was = getenv("TMPDIR");
  std::optional<std::string> saved;
  if (was != nullptr) saved = was;
  setenv("TMPDIR", tmp.path().c_str(), 1);
  {
    Board private_board;
    EXPECT_TRUE(NobodyMay(private_board.root(), R_OK | X_OK)) << private_board.root();
  }
  if (saved) {
    setenv("TMPDIR", saved->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace pty
