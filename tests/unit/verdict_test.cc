// Where an area leads: each verdict against a board built in a temporary
// folder, in this process (the verdict changes no directory).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "areas/verdict.h"
#include "platform/linux/host.h"
#include "platform/memory.h"
#include "tests/unit/address_space.h"
#include "run/verdict_end.h"
#include "tests/pty/board.h"

namespace zarn {
namespace {

using namespace std::string_literals;

class AreaVerdicts : public ::testing::Test {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\GAMES\\");
    board.WriteAreaFile("c/BBS/SYSTEM.BBS", "C:\\FILES\\");
    board.WriteAreaFile("c/BBS/SYSTEM2.BBS", "FILES\\");        // no drive
    board.WriteAreaFile("c/BBS/SYSTEM3.BBS", "C:FILES", '\0');   // no backslash
    board.WriteAreaFile("c/BBS/SYSTEM5.BBS", "C:\\FILES\\", ' ', 100);  // short
    board.MakeDir("c/EMPTY");
    setenv("ZARN_DRIVE_C", board.Path("c").c_str(), 1);
    StartHost();
  }
  void TearDown() override {
    unsetenv("ZARN_DRIVE_C");
    StartHost();
  }

  pty::Board board;
};

TEST_F(AreaVerdicts, OneVerdictForEachWayAnAreaCanLead) {
  const std::string long_text(300, 'A');
  struct Case {
    const char* name;
    std::string system_area, typed;
    bool typed_cut;
    Verdict verdict;
    std::string area_file;  // "" when none is chosen
    std::string directory;
    std::string why;        // a part of the error's reason; "" none
    Op op;                  // kFailed: the operation the run reports
  } cases[] = {
      {"ready", "C:\\BBS", "7", false, Verdict::kReady, "C:\\BBS\\SYSTEM7.BBS",
       "C:\\FILES\\GAMES", "", Op::kConsoleWrite},
      {"0 is the empty area text", "C:\\BBS", "0", false, Verdict::kReady,
       "C:\\BBS\\SYSTEM.BBS", "C:\\FILES", "", Op::kConsoleWrite},
      {"no AreaFiles", "C:\\EMPTY", "7", false, Verdict::kNoAreaFiles, "", "", "",
       Op::kConsoleWrite},
      {"AreaFile missing", "C:\\BBS", "9", false, Verdict::kAreaFileMissing,
       "C:\\BBS\\SYSTEM9.BBS", "", "", Op::kConsoleWrite},
      {"a wildcard names no AreaFile", "C:\\BBS", "*", false, Verdict::kAreaFileMissing,
       "C:\\BBS\\SYSTEM*.BBS", "", "names no area file", Op::kConsoleWrite},
      {"area cut to fit", "C:\\BBS", long_text.substr(0, 255), true,
       Verdict::kAreaFileMissing, "", "", "longer than 255", Op::kConsoleWrite},
      {"system area cut to fit", "C:\\" + long_text, "7", false, Verdict::kNoAreaFiles, "",
       "", "longer than 255", Op::kConsoleWrite},
      {"not hooked", "C:\\BBS", "2", false, Verdict::kNotHooked, "C:\\BBS\\SYSTEM2.BBS", "",
       "", Op::kConsoleWrite},
      {"no directory", "C:\\BBS", "3", false, Verdict::kNoDirectory, "C:\\BBS\\SYSTEM3.BBS",
       "", "", Op::kAreaDirectory},
      {"short AreaFile", "C:\\BBS", "5", false, Verdict::kFailed, "C:\\BBS\\SYSTEM5.BBS", "",
       "", Op::kAreaFileRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaVerdict v = ResolveGivenArea(c.system_area, false, c.typed, c.typed_cut);
    EXPECT_EQ(v.verdict, c.verdict);
    if (!c.area_file.empty()) {
      EXPECT_EQ(v.area_file, c.area_file);
    }
    EXPECT_EQ(v.directory, c.directory);
    EXPECT_NE(v.error.reason.find(c.why), std::string::npos) << v.error.reason;
    VerdictEnd end = EndOf(v);
    EXPECT_EQ(end.failure.has_value(),
              c.verdict == Verdict::kFailed || c.verdict == Verdict::kNoDirectory);
    if (end.failure) {
      EXPECT_EQ(end.failure->op, c.op);
    }

    // An area typed at the prompt meets the same rules, once the system
    // directory is known to hold AreaFiles.
    AreaVerdict found = LookForAreaFiles(c.system_area, false, AreaFilesLook::kUntilFirst);
    if (found.verdict != Verdict::kReady) {
      EXPECT_EQ(found.verdict, c.verdict);
      continue;
    }
    AreaVerdict typed = ResolveArea(found, c.typed, c.typed_cut);
    EXPECT_EQ(typed.verdict, v.verdict);
    EXPECT_EQ(typed.area_file, v.area_file);
    EXPECT_EQ(typed.directory, v.directory);
  }
}

TEST_F(AreaVerdicts, StatusAndReportOfEachVerdict) {
  struct Case {
    const char* typed;
    const char* system_area;
    int status;
    Report report;
  } cases[] = {
      {"7", "C:\\BBS", 0, Report::kNone},
      {"7", "C:\\EMPTY", kStatusNoAreaFile, Report::kNoAreaFiles},
      {"9", "C:\\BBS", kStatusNoAreaFile, Report::kAreaFileMissing},
      {"2", "C:\\BBS", kStatusNotHooked, Report::kNotHooked},
      {"3", "C:\\BBS", 3, Report::kNone},
      {"5", "C:\\BBS", 100, Report::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system_area) + " " + c.typed);
    VerdictEnd end = EndOf(ResolveGivenArea(c.system_area, false, c.typed, false));
    EXPECT_EQ(end.failure ? end.failure->code : end.status, c.status);
    EXPECT_EQ(end.report, c.report);
  }
}

// A system directory the host cannot read is a failed search, reported at
// the search's own location, never as "no AreaFiles".
TEST_F(AreaVerdicts, UnreadableSystemDirectoryIsAFailedSearch) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
  ASSERT_EQ(chmod(board.Path("c/BBS").c_str(), 0), 0);
  AreaVerdict v = ResolveGivenArea("C:\\BBS", false, "7", false);
  chmod(board.Path("c/BBS").c_str(), 0755);
  EXPECT_EQ(v.verdict, Verdict::kFailed);
  EXPECT_EQ(v.failed_step, AreaStep::kAreaFilesSearch);
  ASSERT_TRUE(EndOf(v).failure);
  EXPECT_EQ(EndOf(v).failure->op, Op::kAreaFileSearch);
}

// The same when the host runs out of descriptors: a missing area's look at
// the whole directory fails, and so does the search for any AreaFile.
TEST_F(AreaVerdicts, NoDescriptorLeftIsAFailedSearch) {
  int lowest = dup(0);
  ASSERT_GE(lowest, 0);
  close(lowest);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  rlimit none = before;
  none.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  AreaVerdict v = ResolveGivenArea("C:\\BBS", false, "9", false);
  setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_EQ(v.verdict, Verdict::kFailed);
  EXPECT_EQ(v.failed_step, AreaStep::kAreaFilesSearch);
  EXPECT_EQ(v.error.stage, IoStage::kSearch);
}

// Memory that runs out while a lookup reads a crowded directory: the read
// stops and the lookup is a search that could not be made, so the verdict
// comes back (in a child process, whose address space is capped where it
// stands) instead of the read eating the reserve and ending the process.
TEST_F(AreaVerdicts, MemoryRunningOutStopsTheDirectoryReadAndFailsTheLookup) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's operator new never calls the new handler";
#endif
  // In mixed case, so that the area's AreaFile is found only by reading
  // the whole directory, whose names the lookup would hold: far more than
  // the reserve.
  board.WriteAreaFile("c/Crowd/System7.Bbs", "C:\\FILES\\");
  const std::string filler(200, 'x');
  for (int i = 0; i < 4000; ++i) board.WriteFile("c/Crowd/" + filler + std::to_string(i), "");
  AreaVerdict found = LookForAreaFiles("C:\\CROWD", false, AreaFilesLook::kUntilFirst);
  ASSERT_EQ(found.verdict, Verdict::kReady);

  int seen[2];
  ASSERT_EQ(pipe(seen), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(seen[0]);
    WatchForOutOfMemory("zarn");
    if (!CapAddressSpace()) _exit(1);
    AreaVerdict v = ResolveArea(found, "7", false);
    const std::string said = std::to_string(static_cast<int>(v.verdict)) + " " +
                             std::to_string(static_cast<int>(v.failed_step)) + " " +
                             std::to_string(static_cast<int>(v.error.stage)) + " " +
                             std::to_string(v.error.code) + " " + v.error.reason +
                             (MemoryRanOut() ? " (ran out)" : "");
    _exit(write(seen[1], said.data(), said.size()) < 0 ? 1 : 0);
  }
  close(seen[1]);
  std::string said;
  char buf[256];
  for (ssize_t n; (n = read(seen[0], buf, sizeof buf)) > 0;) said.append(buf, n);
  close(seen[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not come back from the lookup";
  EXPECT_EQ(said, std::to_string(static_cast<int>(Verdict::kFailed)) + " " +
                      std::to_string(static_cast<int>(AreaStep::kAreaFile)) + " " +
                      std::to_string(static_cast<int>(IoStage::kSearch)) + " " +
                      std::to_string(kCodeOutOfMemory) + " out of memory (ran out)");
}

TEST(AreaText, ZeroIsTheEmptyTextAndShownAsZero) {
  EXPECT_EQ(AreaTextOf("0"), "");
  EXPECT_EQ(AreaTextOf("00"), "00");
  EXPECT_EQ(AreaTextOf("7"), "7");
  EXPECT_EQ(ShownArea(""), "0");
  EXPECT_EQ(ShownArea("AB"), "AB");
}

}  // namespace
}  // namespace zarn
