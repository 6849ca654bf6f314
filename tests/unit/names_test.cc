// DOS names on a Linux file system: 8.3 shapes, wildcards, drives, case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/linux/drive_table.h"
#include "platform/linux/host_names.h"
#include "platform/linux/resolve.h"
#include "platform/letters.h"
#include "platform/search.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The limit counts bytes on each side of one dot: SYSTEM12 has eight and passes, SYSTEM123 has
// nine and fails, and BBSX is one too long for an extension. A dot must have something on both
// sides, so .hidden and NAME. both fail. Bytes from 0x80 up are accepted, while a space and the
// control byte 0x01 are refused.
TEST(DosName, AcceptsOnlyEightDotThree) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"SYSTEM.BBS", true},   {"SYSTEM12.BBS", true}, {"dir.bbs", true},
      {"README", true},       {"SYSTEM123.BBS", false}, {"A.BBSX", false},
      {".hidden", false},     {"A.B.C", false},       {"NAME.", false},
      {"", false},            {"SYS TEM.BBS", false}, {"A+B.BBS", false},
      {"A[1].BBS", false},    {"\x01" "A.BBS", false}, {"\x80\xE9.BBS", true},
      {"SYSTEM*.BBS", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDosName(c.name), c.ok) << c.name;
  // The second argument lets wildcards through; without it the same SYSTEM*.BBS is refused in the
  // table above.
  EXPECT_TRUE(IsDosName("SYSTEM*.BBS", true));
  EXPECT_TRUE(IsDosName("*.*", true));
}

// A question mark may also stand for nothing at the end of the stem, so SYSTEM?.BBS matches
// SYSTEM.BBS but not the two extra digits of SYSTEM12.BBS. A lone * has no extension part and so
// refuses README.TXT, while *.* takes README, which has no dot. SYSTEM123.BBS fails although the
// star could cover its digits, because it is not an 8.3 name.
TEST(DosPattern, MatchesNameAndExtensionSeparatelyAndIgnoresCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"SYSTEM*.BBS", "SYSTEM.BBS", true},     {"SYSTEM*.BBS", "SYSTEM12.BBS", true},
      {"SYSTEM*.BBS", "system7.bbs", true},    {"SYSTEM*.BBS", "SYSTEM7.BAK", false},
      {"SYSTEM*.BBS", "SYSTEM12", false},      {"SYSTEM?.BBS", "SYSTEM.BBS", true},
      {"SYSTEM?.BBS", "SYSTEM12.BBS", false},  {"*.*", "README", true},
      {"*", "README", true},                   {"*", "README.TXT", false},
      {"S*M.BBS", "SYSTEM.BBS", true},         {"dir.bbs", "DIR.BBS", true},
      {"dir.bbs", "DIR.BB", false},            {"SYSTEM*.BBS", "SYSTEM123.BBS", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

// The order is decided at the first differing byte: SYSTEM-1.BBS comes before system.bbs because
// '-' (0x2D) is below '.' (0x2E). A name that is a prefix of the other comes first, as SYSTEM1
// before system10. Bytes must compare as unsigned, since 0xE9 read as a signed char would be
// negative and sort before Z.
TEST(DosNames, CompareUpperCasedByteByByte) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"system2.bbs", "SYSTEM2.BBS", 0}, {"SYSTEM-1.BBS", "system.bbs", -1},
      {"z.bbs", "\xE9.BBS", -1},  // bytes past ASCII sort after letters
      {"SYSTEM1", "system10", -1},  {"b", "A", 1},
  };
  for (const Case& c : cases) {
    int got = CompareIgnoringCase(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the table fixes the sign and leaves the magnitude free:
    // a result of 5 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " " << c.b;
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.sign == 0) << c.a << " " << c.b;
  }
}

// Gives each test a fresh directory tree and a map that plays the environment, so drive settings
// are tried without touching the variables of the test process.
class DriveTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zarn-names-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array and
    // not a string literal.
    root_ = mkdtemp(tmpl);
    // Expected paths are built from root_ and compared as text, so links on the way to the
    // temporary directory are resolved first.
    root_ = fs::canonical(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Parent directories come first because an ofstream does not create them.
  void MakeFile(const std::string& rel) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << "x";
  }
  Drives Load(const std::string& start) {
    // emplace leaves an existing entry alone, so a test that set ZARN_DRIVE_C before calling keeps
    // its own value; the others get C: on the tree's c directory.
    env_.emplace("ZARN_DRIVE_C", (root_ / "c").string());
    return LoadDrives(
        [this](const char* var) {
          // Answers like getenv: null for an unset variable, otherwise a pointer into the map's
          // string, which holds until that entry is changed.
          auto it = env_.find(var);
          return it == env_.end() ? nullptr : it->second.c_str();
        },
        start);
  }

  fs::path root_;
  std::map<std::string, std::string> env_;
};

// The start directory lies below both C: (c) and D: (c/bbs). D: wins because its root is the
// deeper one, leaving "files" as its current directory.
TEST_F(DriveTree, StartsOnTheDeepestDriveHoldingTheWorkingDirectory) {
  fs::create_directories(root_ / "c/bbs/files");
  env_["ZARN_DRIVE_D"] = (root_ / "c/bbs").string();
  env_["ZARN_DRIVE_E"] = (root_ / "missing").string();
  Drives d = Load((root_ / "c/bbs/files").string());
  EXPECT_EQ(d.current, 'D' - 'A');
  EXPECT_EQ(HostPath(d.drive[d.current], d.drive[d.current].dir), (root_ / "c/bbs/files").string());
  // C: also contains the start directory but was not chosen, so it stays at its own root, which an
  // empty dir stands for.
  EXPECT_TRUE(d.drive['C' - 'A'].dir.empty());
  EXPECT_TRUE(d.drive['E' - 'A'].root.empty());

  // No mapped root holds /usr, so the run starts on the host drive, where the path comes back
  // whole.
  Drives outside = Load("/usr");
  EXPECT_EQ(outside.current, kHostDrive);
  EXPECT_EQ(HostPath(outside.drive[kHostDrive], outside.drive[kHostDrive].dir), "/usr");
}

// A relative setting is read from wherever a run starts, so after a jump
// it names another directory, or none: the reason says where it was read
// from and what holds instead.
TEST_F(DriveTree, ARelativeSettingIsReadFromWhereTheRunStarts) {
  fs::create_directories(root_ / "board/c/BBS");
  env_["ZARN_DRIVE_C"] = "board/c";
  env_["ZARN_DRIVE_D"] = (root_ / "gone").string();
  Drives from_top = Load(root_.string());
  EXPECT_EQ(from_top.drive['C' - 'A'].root, (root_ / "board/c").string());
  // From here the setting would mean board/c/BBS/board/c below the tree's root, which does not
  // exist, so C: ends up without a root.
  Drives after_jump = Load((root_ / "board/c/BBS").string());
  EXPECT_TRUE(after_jump.drive['C' - 'A'].root.empty());
  EXPECT_EQ(DriveProblem(after_jump, 'C' - 'A'),
            "ZARN_DRIVE_C is set to board/c, which is not a directory (a relative setting is "
            "read from the current directory, now " +
                (root_ / "board/c/BBS").string() +
                "; an absolute one holds wherever the shell is)");
  // An absolute setting is read from nowhere else: nothing to add.
  EXPECT_EQ(DriveProblem(after_jump, 'D' - 'A'),
            "ZARN_DRIVE_D is set to " + (root_ / "gone").string() + ", which is not a directory");
}

// The start directory is passed in its physical spelling, while PWD and the drive setting go
// through the link. PWD names the same directory, so its spelling is used, and the result keeps
// "link" where the physical path has "real". The slash at the end of the setting must not show up
// doubled in the path.
TEST_F(DriveTree, ARootReachedThroughALinkKeepsItsSpelling) {
  fs::create_directories(root_ / "real/c/bbs");
  fs::create_directory_symlink(root_ / "real", root_ / "link");
  std::string physical = (root_ / "real/c/bbs").string();
  std::string logical = (root_ / "link/c/bbs").string();
  env_["PWD"] = logical;
  env_["ZARN_DRIVE_C"] = (root_ / "link/c/").string();
  Drives d = Load(physical);
  ASSERT_EQ(d.current, 'C' - 'A');
  EXPECT_EQ(HostPath(d.drive[d.current], d.drive[d.current].dir), logical);

  // A PWD that is not where the run really is counts for nothing.
  env_["PWD"] = (root_ / "link/c").string();
  // With PWD disregarded, the physical spelling under real/ remains. It does not begin with the
  // drive's root as spelled, link/c, so no drive claims it.
  Drives stale = Load(physical);
  EXPECT_EQ(stale.current, kHostDrive);
}

// Code 2 means that the directory was found but the file was not; code 3 means that the path
// itself fails: a missing directory, a step above the drive's root, an unmapped or impossible
// drive, or a backslash after a file's name. A zero byte ends the name, so the JUNK behind it is
// never looked up.
TEST_F(DriveTree, ResolvesNamesWithoutRegardToCase) {
  MakeFile("c/bbs/Files/system7.bbs");
  MakeFile("c/Mixed/A.TXT");
  // Neither directory is spelled MIXED or mixed, so that lookup has to fall back on byte order,
  // where 'M' (0x4D) precedes 'm' (0x6D).
  MakeFile("c/mIXED/a.txt");
  MakeFile("c/Lower/x");
  // Byte order alone would choose Lower for LOWER; the all-lower-case spelling has to win instead.
  MakeFile("c/lower/x");
  Drives d = Load(root_.string());
  std::string c = (root_ / "c").string();
  struct Case {
    std::string name;
    Leaf leaf;
    int code;
    std::string host_path;
  } cases[] = {
      {"C:\\BBS\\FILES\\SYSTEM7.BBS", Leaf::kFile, 0, c + "/bbs/Files/system7.bbs"},
      {"c:/bbs//files/System7.Bbs", Leaf::kFile, 0, c + "/bbs/Files/system7.bbs"},
      {"C:\\BBS\\FILES\\", Leaf::kDirectory, 0, c + "/bbs/Files"},
      {"C:\\BBS\\.\\FILES\\..\\FILES", Leaf::kDirectory, 0, c + "/bbs/Files"},
      {"C:\\MIXED\\A.TXT", Leaf::kFile, 0, c + "/Mixed/A.TXT"},  // first in byte order
      {"C:\\mIXED\\a.txt", Leaf::kFile, 0, c + "/mIXED/a.txt"},  // exact wins
      // A spelling in one case throughout comes before byte order: found
      // by a lookup, without reading a directory that may be huge.
      {"C:\\LOWER\\X", Leaf::kFile, 0, c + "/lower/x"},
      {"C:\\Lower\\X", Leaf::kFile, 0, c + "/Lower/x"},
      {"C:\\BBS\\FILES\0\\JUNK"s, Leaf::kDirectory, 0, c + "/bbs/Files"},
      {"C:\\BBS\\FILES\\SYSTEM8.BBS", Leaf::kFile, 2, ""},
      {"C:\\BBS\\NOPE\\SYSTEM7.BBS", Leaf::kFile, 3, ""},
      {"C:\\..\\", Leaf::kDirectory, 3, ""},
      {"C:\\BBS\\..\\..\\BBS", Leaf::kDirectory, 3, ""},
      {"D:\\BBS", Leaf::kDirectory, 3, ""},
      {"1:\\BBS", Leaf::kDirectory, 3, ""},
      {"C:\\BBS\\FILES\\SYSTEM7.BBS\\", Leaf::kFile, 3, ""},
  };
  for (const Case& k : cases) {
    Resolved r = Resolve(d, k.name, k.leaf);
    EXPECT_EQ(r.code, k.code) << k.name;
    if (k.code == 0) {
      EXPECT_EQ(r.host_path, k.host_path) << k.name;
    }
  }
  EXPECT_NE(Resolve(d, "D:\\BBS", Leaf::kDirectory).reason.find("ZARN_DRIVE_D"), std::string::npos);
}

// The run starts in C:\BBS. A bare name and C:files both continue from there, a leading backslash
// goes back to the drive's root, and a leading slash followed by a host path is taken as that host
// path.
TEST_F(DriveTree, RelativeAndRootedNamesFollowTheCurrentDrive) {
  MakeFile("c/bbs/Files/dir.bbs");
  Drives d = Load((root_ / "c/bbs").string());
  std::string c = (root_ / "c").string();
  EXPECT_EQ(Resolve(d, "files\\DIR.BBS", Leaf::kFile).host_path, c + "/bbs/Files/dir.bbs");
  EXPECT_EQ(Resolve(d, "\\BBS", Leaf::kDirectory).host_path, c + "/bbs");
  EXPECT_EQ(Resolve(d, "C:files", Leaf::kDirectory).host_path, c + "/bbs/Files");
  EXPECT_EQ(Resolve(d, c + "/bbs", Leaf::kDirectory).host_path, c + "/bbs");
  // For a pattern just the directory part is looked up; the last part is handed back as written,
  // and the code is 0 although nothing in the directory matches it.
  Resolved pattern = Resolve(d, "C:\\BBS\\SYSTEM*.BBS", Leaf::kPattern);
  EXPECT_EQ(pattern.code, 0);
  EXPECT_EQ(pattern.leaf, "SYSTEM*.BBS");
  EXPECT_EQ(pattern.host_path, c + "/bbs");
}

// A list opens every AreaFile its search found: those lookups come from what
// the search saw, with the same rules as on disk, until it is forgotten (as
// every search does first).
TEST_F(DriveTree, ASearchAnswersLookupsOfWhatItSawUntilForgotten) {
  for (const char* name : {"system1.bbs", "SYSTEM2.BBS", "System2.bbs", "system3.bbs",
                           "readme.txt"}) {
    MakeFile("c/bbs/"s + name);
  }
  fs::create_directories(root_ / "c/bbs/SYSTEM4.BBS");
  fs::create_directories(root_ / "c/area5");
  // A link to a directory has to answer as a directory, so the remembered entries need the kind of
  // the link's target and not of the link itself.
  fs::create_directory_symlink(root_ / "c/area5", root_ / "c/bbs/system5.bbs");
  Drives d = Load(root_.string());
  std::string bbs = (root_ / "c/bbs").string();
  std::vector<std::string> seen;
  ASSERT_FALSE(ListMatching(bbs, "SYSTEM*.BBS", &seen).failed());
  // Unseen until forgotten: one file goes, another comes.
  fs::remove(root_ / "c/bbs/system1.bbs");
  MakeFile("c/bbs/system9.bbs");

  struct Case {
    const char* name;
    Leaf leaf;
    int code;
    std::string host_name;
  } listed[] = {
      {"C:\\BBS\\SYSTEM1.BBS", Leaf::kFile, 0, "system1.bbs"},  // as it was seen
      {"C:\\BBS\\SYSTEM2.BBS", Leaf::kFile, 0, "SYSTEM2.BBS"},  // exact wins
      {"C:\\BBS\\system2.BBS", Leaf::kFile, 0, "SYSTEM2.BBS"},  // first in byte order
      {"C:\\BBS\\SYSTEM3.BBS", Leaf::kFile, 0, "system3.bbs"},
      {"C:\\BBS\\SYSTEM9.BBS", Leaf::kFile, 2, ""},             // not seen
      {"C:\\BBS\\SYSTEM4.BBS", Leaf::kDirectory, 0, "SYSTEM4.BBS"},
      {"C:\\BBS\\SYSTEM5.BBS", Leaf::kDirectory, 0, "system5.bbs"},  // a link to one
      {"C:\\BBS\\SYSTEM3.BBS", Leaf::kDirectory, 3, ""},
      {"C:\\BBS\\README.TXT", Leaf::kFile, 0, "readme.txt"},    // not the pattern's
  };
  // These lookups have to run before ForgetLookups, since the disk no longer agrees with what the
  // search saw.
  for (const Case& k : listed) {
    Resolved r = Resolve(d, k.name, k.leaf);
    EXPECT_EQ(r.code, k.code) << k.name;
    if (k.code == 0) {
      EXPECT_EQ(r.host_path, bbs + "/" + k.host_name) << k.name;
    }
  }

  // From here the disk answers again: the removed file gives code 2 and the added one is found.
  ForgetLookups();
  EXPECT_EQ(Resolve(d, "C:\\BBS\\SYSTEM1.BBS", Leaf::kFile).code, 2);
  EXPECT_EQ(Resolve(d, "C:\\BBS\\SYSTEM9.BBS", Leaf::kFile).host_path, bbs + "/system9.bbs");
}

// SYSTEM2.BBS and System2.bbs are one name to DOS and give one entry. The nine-character stem, the
// .BAK file and the name with a leading dot drop out, while the directory SYSTEM5.BBS is listed
// like a file. Digits sort as characters, so SYSTEM10 comes before SYSTEM2.
TEST_F(DriveTree, SearchListsEightDotThreeEntriesOnceInUpperCaseOrder) {
  for (const char* name : {"system10.bbs", "SYSTEM2.BBS", "SYSTEM.BBS", "System2.bbs",
                           "SYSTEM-1.BBS", "SYSTEM123.BBS", "SYSTEM7.BAK", ".SYSTEM1.BBS"}) {
    MakeFile("c/bbs/"s + name);
  }
  fs::create_directories(root_ / "c/bbs/SYSTEM5.BBS");
  std::vector<std::string> expected = {"SYSTEM-1.BBS", "SYSTEM.BBS", "SYSTEM10.BBS",
                                       "SYSTEM2.BBS", "SYSTEM5.BBS"};
  std::vector<std::string> listed;
  ASSERT_FALSE(ListMatching((root_ / "c/bbs").string(), "SYSTEM*.BBS", &listed).failed());
  EXPECT_EQ(listed, expected);
  // A directory that cannot be opened is told apart from one without matches: the error carries
  // the host's errno and the path that was tried.
  IoError gone = ListMatching((root_ / "c/nope").string(), "SYSTEM*.BBS", &listed);
  EXPECT_EQ(gone.host_error, ENOENT);
  EXPECT_EQ(gone.host_path, (root_ / "c/nope").string());
}

}  // namespace
}  // namespace zarn
