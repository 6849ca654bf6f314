// DOS names resolved over a drive table on a small temporary tree: drives
// with case variants, a file where a directory is expected, a FIFO, a
// symlink loop, an unmapped drive and one whose directory is gone.
// Input: one byte of set-up (leaf kind, current drive), then the name.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "platform/letters.h"
#include "platform/linux/drive_table.h"
#include "platform/linux/host_names.h"
#include "platform/linux/resolve.h"

namespace {

zarn::Drives g_drives;
std::string g_tree;

void Make(const std::string& rel, bool dir) {
  std::string path = g_tree + "/" + rel;
  if (dir) {
    mkdir(path.c_str(), 0755);
  } else if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fclose(f);
  }
}

void RemoveTree() {
  if (g_tree.empty()) return;
  std::string cmd = "rm -rf '" + g_tree + "'";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", g_tree.c_str());
}

bool Holds(const std::string& root, const std::string& path) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}


// What a search saw answers every lookup of a name it found, in any case,
// exactly as the directory itself does.
void SameFromListing(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> names;
  FUZZ_CHECK(!zarn::ListMatching(dir, pattern, &names).failed());
  std::vector<std::string> asked;
  for (const std::string& n : names) {
    asked.push_back(n);
    asked.push_back(zarn::LowerAscii(n));
    asked.push_back(n.substr(0, 1) + zarn::LowerAscii(n.substr(1)));  // as "Files" is spelled
  }
  struct Answer {
    bool ok = false;
    std::string found;
    bool is_directory = false;
  };
  std::vector<Answer> listed;
  for (const std::string& n : asked) {
    Answer a;
    a.ok = zarn::FindHostName(dir, n, &a.found, &a.is_directory);
    FUZZ_CHECK(a.ok);
    listed.push_back(a);
  }
  zarn::ForgetLookups();
  for (std::size_t i = 0; i < asked.size(); ++i) {
    Answer a;
    a.ok = zarn::FindHostName(dir, asked[i], &a.found, &a.is_directory);
    FUZZ_CHECK(a.ok == listed[i].ok && a.found == listed[i].found &&
               a.is_directory == listed[i].is_directory);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/zarn-fuzz-drives-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  g_tree = pattern;
  std::atexit(RemoveTree);
  for (const char* d : {"host", "host/srv", "c", "c/BBS", "c/Files", "c/FILES", "c/files/up",
                        "c/FILES/Up", "c/noperm", "d", "d/x"}) {
    Make(d, true);
  }
  for (const char* f : {"c/BBS/SYSTEM1.BBS", "c/BBS/system2.bbs", "c/plain", "d/x/dir.bbs"}) {
    Make(f, false);
  }
  std::string c = g_tree + "/c";
  mkfifo((c + "/pipe").c_str(), 0644);
  if (symlink("loop2", (c + "/loop1").c_str()) != 0 ||
      symlink("loop1", (c + "/loop2").c_str()) != 0 ||
      symlink("..", (c + "/BBS/up").c_str()) != 0) {
    std::abort();
  }
  chmod((c + "/noperm").c_str(), 0);

  g_drives.drive[zarn::kHostDrive].root = g_tree + "/host";
  g_drives.drive[2].root = c;
  g_drives.drive[2].dir = {"BBS"};
  g_drives.drive[3].root = g_tree + "/d";
  g_drives.drive[4].root = g_tree + "/gone";  // mapped, but its directory is missing
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr zarn::Leaf kLeaves[] = {zarn::Leaf::kFile, zarn::Leaf::kDirectory,
                                           zarn::Leaf::kPattern, zarn::Leaf::kFile};
  static constexpr int kCurrent[] = {2, 3, 4, zarn::kHostDrive, 0, 2, 2, 3};
  zarn::Leaf leaf = kLeaves[data[0] & 3];
  zarn::Drives drives = g_drives;
  drives.current = kCurrent[(data[0] >> 2) & 7];
  std::string_view name(reinterpret_cast<const char*>(data) + 1, size - 1);

  zarn::Resolved r = zarn::Resolve(drives, name, leaf);
  // 5 only for a file name that is "." or "..": a directory, never a file.
  FUZZ_CHECK(r.code == 0 || r.code == 2 || r.code == 3 || (r.code == 5 && leaf == zarn::Leaf::kFile));
  FUZZ_CHECK(r.drive >= 0 && r.drive <= zarn::kHostDrive);

  // The name ends at its first zero byte.
  std::size_t zero = name.find('\0');
  if (zero != std::string_view::npos) {
    zarn::Resolved cut = zarn::Resolve(drives, name.substr(0, zero), leaf);
    FUZZ_CHECK(cut.code == r.code && cut.host_path == r.host_path && cut.leaf == r.leaf);
  }

  if (r.code != 0) return 0;
  if (leaf == zarn::Leaf::kFile) FUZZ_CHECK(r.leaf != "." && r.leaf != "..");
  const std::string& root = drives.drive[r.drive].root;
  FUZZ_CHECK(!root.empty());
  // Never above the drive's root, and every directory part is a real name.
  FUZZ_CHECK(Holds(root, r.host_path));
  for (const std::string& part : r.dir) {
    FUZZ_CHECK(!part.empty() && part != "." && part != "..");
    FUZZ_CHECK(part.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos);
  }
  std::string dir = zarn::HostPath(drives.drive[r.drive], r.dir);
  // A drive whose directory has gone leads to nothing real; that drive is
  // refused when selected, so only its names are checked above.
  if (!IsDirectory(root)) return 0;
  switch (leaf) {
    case zarn::Leaf::kDirectory:
      FUZZ_CHECK(r.host_path == dir && IsDirectory(dir));
      break;
    case zarn::Leaf::kPattern:
      FUZZ_CHECK(r.host_path == dir && IsDirectory(dir));
      FUZZ_CHECK(!r.leaf.empty() && r.leaf.find_first_of("/\\") == std::string::npos);
      SameFromListing(dir, r.leaf);
      break;
    case zarn::Leaf::kFile:
      FUZZ_CHECK(!r.leaf.empty() && r.leaf.find_first_of("/\\") == std::string::npos);
      FUZZ_CHECK(r.host_path == dir + "/" + r.leaf && Exists(r.host_path));
      break;
    case zarn::Leaf::kFileToOpen:  // the open that follows finds the leaf
      FUZZ_CHECK(!r.leaf.empty() && r.leaf.find_first_of("/\\") == std::string::npos);
      FUZZ_CHECK(r.host_path == dir + "/" + r.leaf);
      break;
  }
  return 0;
}
