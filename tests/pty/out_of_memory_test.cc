// A run that runs out of memory in the middle of its dialogue: the screen
// so far stays, one report line goes to standard output and one line to
// standard error, the terminal gets its settings back, nothing is recorded
// for the shell, and the status is the one no other end uses. The real
// program, with the real allocator: once the run waits at the prompt its
// address space is capped where it stands (prlimit on its pid), and the
// typed area then leads to a lookup that must read a crowded directory.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

constexpr int kOutOfMemoryStatus = 203;

// The terminal in the run's own mode: no line editing, no echo.
bool RunMode(const termios& t) { return (t.c_lflag & (ICANON | ECHO)) == 0; }

// The bytes of address space `pid` holds now, from /proc.
rlim_t AddressSpaceOf(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

class OutOfMemory : public BoardTest, public ::testing::WithParamInterface<Edition> {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's operator new ends the process with its own report "
                    "when memory runs out, and never calls the new handler";
#endif
    board.MapDrive('C');
    // In mixed case, so that the area's AreaFile is found only by reading
    // the whole directory, whose names the lookup then holds: far more
    // than the heap has spare.
    board.WriteAreaFile("c/Bbs/System7.Bbs", "C:\\FILES\\");
    board.MakeDir("c/FILES");
    const std::string filler(200, 'x');
    for (int i = 0; i < 4000; ++i) board.WriteFile("c/Bbs/" + filler + std::to_string(i), "");
  }
};

TEST_P(OutOfMemory, EndsWithItsOwnStatusAndGivesTheTerminalBack) {
  Launch launch = LaunchFor(GetParam().path(), {"C:\\BBS"});
  launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitForText(" Area Number : "));
  ASSERT_TRUE(s->WaitUntil([&] { return RunMode(s->SettingsNow()); }, "the run's mode"));
  const rlim_t now = AddressSpaceOf(s->pid());
  ASSERT_GT(now, 0u);
  const rlimit cap{now, now};
  ASSERT_EQ(prlimit(s->pid(), RLIMIT_AS, &cap, nullptr), 0) << "prlimit: errno " << errno;
  s->Type("7\r");
  ASSERT_TRUE(s->WaitForExit());

  EXPECT_EQ(s->exit_code(), kOutOfMemoryStatus) << s->out() << s->err() << s->ScreenDump();
  EXPECT_EQ(s->out(), "Runtime error 203 at 0000:0001.\n");
  EXPECT_EQ(s->err(), std::string(GetParam().name) + ": out of memory\n");
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  // The screen up to the typed area stays.
  EXPECT_EQ(s->Row(2).substr(0, 17), " Zarn!   Version ") << s->ScreenDump();
  EXPECT_EQ(s->Row(8), " Area Number : 7") << s->ScreenDump();
  EXPECT_EQ(ReadCwdFile(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Editions, OutOfMemory, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pty
