#include "platform/drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/retry.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

Drives g_drives;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool StatOf(const std::string& path, struct stat* st, bool follow = true) {
  return RetryInterrupted([&] {
           return follow ? stat(path.c_str(), st) : lstat(path.c_str(), st);
         }) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return StatOf(path, &st) && S_ISDIR(st.st_mode);
}

std::string Child(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path.append(name);
  return path;
}

std::vector<std::string> SplitParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    std::size_t start = i;
    while (i < path.size() && !IsSeparator(path[i])) ++i;
    if (i > start) parts.emplace_back(path.substr(start, i - start));
  }
  return parts;
}

// An absolute host path with "." and ".." taken by name and runs of "/"
// as one. Drive roots stay as the user wrote them: a root reached through
// a symbolic link keeps its spelling, so the shell lands on that spelling.
std::string Normalized(std::string_view path, const std::string& base) {
  std::vector<std::string_view> parts;
  std::string joined = path.empty() || path[0] != '/' ? base + "/" + std::string(path)
                                                      : std::string(path);
  std::string_view rest = joined;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (std::string_view part : parts) (out += '/') += part;
  return out.empty() ? "/" : out;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return StatOf(a, &sa) && StatOf(b, &sb) && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool Holds(const std::string& root, const std::string& path) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.size() > root.size() &&
                          path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

int DeepestDriveHolding(const Drives& d, const std::string& path) {
  int found = kHostDrive;
  for (int i = 0; i < 26; ++i) {
    const std::string& root = d.drive[i].root;
    if (!root.empty() && Holds(root, path) &&
        (found == kHostDrive || root.size() > d.drive[found].root.size())) {
      found = i;
    }
  }
  return found;
}

DIR* OpenDirectory(const std::string& dir) {
  return RetryInterrupted([&] { return opendir(dir.c_str()); });
}

// The next entry, or nullptr at the end or on an error (errno tells which).
// An interrupted read leaves the stream where it was, so it is read again.
dirent* NextEntry(DIR* d) {
  for (;;) {
    errno = 0;
    dirent* e = readdir(d);
    if (e != nullptr || errno != EINTR) return e;
  }
}

// A drive letter at the start of `name`: 0 to 25, -1 for a character that
// is no letter, -2 when the name has none.
int DriveLetter(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return -2;
  char c = UpperAscii(name.substr(0, 1))[0];
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

bool EnterHostDirectory(const std::string& dir) {
  return RetryInterrupted([&] { return chdir(dir.c_str()); }) == 0;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

Drives LoadDrives(const std::function<const char*(const char*)>& getenv,
                  const std::string& start_dir) {
  Drives d;
  d.drive[kHostDrive].root.assign(1, '/');
  for (int i = 0; i < 26; ++i) {
    std::string var = "ZARN_DRIVE_" + std::string(1, static_cast<char>('A' + i));
    const char* value = getenv(var.c_str());
    if (value == nullptr || *value == '\0') continue;
    d.drive[i].variable = value;
    std::string root = Normalized(value, start_dir);
    if (IsDirectory(root)) d.drive[i].root = root;
  }
  // The kernel spells the working directory without symbolic links, the
  // shell's PWD as the user reached it; a root may be written either way.
  std::string start = start_dir;
  int start_drive = DeepestDriveHolding(d, start);
  const char* pwd = getenv("PWD");
  if (start_drive == kHostDrive && pwd != nullptr && pwd[0] == '/') {
    std::string logical = Normalized(pwd, "/");
    int drive = DeepestDriveHolding(d, logical);
    if (drive != kHostDrive && SameFile(logical, start_dir)) {
      start = logical;
      start_drive = drive;
    }
  }
  d.current = start_drive;
  const std::string& root = d.drive[start_drive].root;
  d.drive[start_drive].dir =
      SplitParts(std::string_view(start).substr(root == "/" ? 0 : root.size()));
  return d;
}

std::string DriveProblem(const Drives& drives, int drive) {
  if (drive < 0 || drive >= kHostDrive) return "no such drive";
  std::string letter(1, static_cast<char>('A' + drive));
  const Drive& d = drives.drive[drive];
  if (!d.variable.empty()) {
    return "ZARN_DRIVE_" + letter + " is set to " + d.variable + ", which is not a directory";
  }
  return "drive " + letter + ": is not mapped; set ZARN_DRIVE_" + letter +
         " to the host directory of drive " + letter;
}

std::string HostPath(const Drive& drive, const std::vector<std::string>& dir) {
  std::string path = drive.root;
  for (const std::string& part : dir) path = Child(path, part);
  return path;
}

namespace {

// What the last ListMatching saw. A board's list opens every AreaFile the
// search found, and a lookup per file would cost a system call each, or a
// read of the whole directory each where the names on disk are not in the
// case asked for. It is the only thing a run remembers of a directory, and
// every search drops it first.
struct Listed {
  std::string name;
  unsigned char type;  // as readdir gave it
};
struct Listing {
  bool valid = false;
  std::string dir, pattern;
  std::vector<Listed> entries;  // upper-cased names in byte order, then names
};
Listing g_listing;

bool ListedIsDirectory(const std::string& dir, const Listed& e) {
  if (e.type == DT_DIR) return true;
  if (e.type != DT_LNK && e.type != DT_UNKNOWN) return false;
  return IsDirectory(Child(dir, e.name));
}

// Answers a lookup from the listing when it can (nullopt when not): every
// entry equal to a matching name without regard to case matches the
// pattern too, so the listing then holds every candidate there is.
std::optional<bool> FindListedName(const std::string& dir, std::string_view name,
                                   std::string* found, bool* is_directory) {
  if (!g_listing.valid || g_listing.dir != dir || !MatchesDosPattern(g_listing.pattern, name)) {
    return std::nullopt;
  }
  const std::vector<Listed>& entries = g_listing.entries;
  auto first = std::lower_bound(entries.begin(), entries.end(), name,
                                [](const Listed& e, std::string_view n) {
                                  return CompareIgnoringCase(e.name, n) < 0;
                                });
  std::vector<std::string_view> candidates;
  for (auto it = first; it != entries.end() && CompareIgnoringCase(it->name, name) == 0; ++it) {
    candidates.push_back(it->name);
  }
  if (candidates.empty()) return false;
  const Listed& pick = *(first + static_cast<std::ptrdiff_t>(PickCaseVariant(candidates, name)));
  *found = pick.name;
  *is_directory = ListedIsDirectory(dir, pick);
  return true;
}

// Whether `dir`/`name` exists, as a directory or not. lstat still finds a
// dangling link, which exists although it leads nowhere.
bool Exists(const std::string& dir, std::string_view name, bool* is_directory) {
  struct stat st;
  std::string path = Child(dir, name);
  if (StatOf(path, &st) || StatOf(path, &st, false)) {
    *is_directory = S_ISDIR(st.st_mode);
    return true;
  }
  return false;
}

}  // namespace

std::size_t PickCaseVariant(const std::vector<std::string_view>& candidates,
                            std::string_view name) {
  const std::string upper = UpperAscii(name), lower = Lower(name);
  for (std::string_view wanted : {name, std::string_view(upper), std::string_view(lower)}) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (candidates[i] == wanted) return i;
    }
  }
  std::size_t first = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (candidates[i] < candidates[first]) first = i;
  }
  return first;
}

void ForgetListing() { g_listing = Listing{}; }

IoError ListMatching(const std::string& dir, std::string_view pattern,
                     std::vector<std::string>* names) {
  ForgetListing();
  names->clear();
  DIR* d = OpenDirectory(dir);
  if (d == nullptr) return FromErrno(IoStage::kOpen, errno, 3, dir);
  std::vector<Listed>& entries = g_listing.entries;
  dirent* e;
  while ((e = NextEntry(d)) != nullptr) {
    if (MatchesDosPattern(pattern, e->d_name)) entries.push_back({e->d_name, e->d_type});
  }
  int err = errno;
  closedir(d);
  if (err != 0) {
    ForgetListing();
    return FromErrno(IoStage::kRead, err, 3, dir);
  }
  std::sort(entries.begin(), entries.end(), [](const Listed& a, const Listed& b) {
    int c = CompareIgnoringCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  g_listing.valid = true;
  g_listing.dir = dir;
  g_listing.pattern = pattern;
  names->reserve(entries.size());
  for (const Listed& entry : entries) {
    if (names->empty() || CompareIgnoringCase(names->back(), entry.name) != 0) {
      names->push_back(UpperAscii(entry.name));
    }
  }
  return {};
}

IoError ListEveryEntry(std::string_view dir, std::vector<std::string>* names) {
  names->clear();
  Resolved r = Resolve(RunDrives(), dir, Leaf::kDirectory);
  if (r.code != 0) return Failed(IoStage::kOpen, r.code, r.host_path, r.reason);
  DIR* d = OpenDirectory(r.host_path);
  if (d == nullptr) return FromErrno(IoStage::kOpen, errno, 3, r.host_path);
  while (dirent* e = NextEntry(d)) {
    std::string_view name = e->d_name;
    if (name != "." && name != "..") names->emplace_back(name);
  }
  int err = errno;
  closedir(d);
  if (err != 0) return FromErrno(IoStage::kRead, err, 3, r.host_path);
  std::sort(names->begin(), names->end());
  return {};
}

IoError AnyMatching(const std::string& dir, std::string_view pattern, bool* any) {
  *any = false;
  int fd = RetryInterrupted([&] { return open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return FromErrno(IoStage::kOpen, errno, 3, dir);
  // A little at a time: the first match usually comes early, and filling
  // a large buffer from a crowded directory would cost more than the rest
  // of a jump.
  alignas(dirent64) char buf[4096];
  int err = 0;
  while (!*any) {
    ssize_t n = getdents64(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : 0;
      break;
    }
    for (ssize_t at = 0; at < n && !*any;) {
      const dirent64* e = reinterpret_cast<const dirent64*>(buf + at);
      *any = MatchesDosPattern(pattern, e->d_name);
      at += e->d_reclen;
    }
  }
  close(fd);
  if (err != 0) return FromErrno(IoStage::kRead, err, 3, dir);
  return {};
}

bool FindHostName(const std::string& dir, std::string_view name, std::string* found,
                  bool* is_directory) {
  if (name.empty()) return false;
  if (std::optional<bool> listed = FindListedName(dir, name, found, is_directory)) {
    return *listed;
  }
  // The spellings a board copied from DOS usually has, each a single lookup
  // however large the directory.
  const std::string upper = UpperAscii(name), lower = Lower(name);
  const std::string_view spellings[] = {name, upper, lower};
  for (std::size_t i = 0; i < 3; ++i) {
    // A name already in one case needs no second look under that spelling.
    if (std::find(spellings, spellings + i, spellings[i]) != spellings + i) continue;
    if (Exists(dir, spellings[i], is_directory)) {
      *found = spellings[i];
      return true;
    }
  }
  DIR* d = OpenDirectory(dir);
  if (d == nullptr) return false;
  std::vector<std::string> names;
  while (dirent* e = NextEntry(d)) {
    std::string_view entry = e->d_name;
    if (entry != "." && entry != ".." && EqualsIgnoringCase(entry, name)) names.emplace_back(entry);
  }
  closedir(d);
  if (names.empty()) return false;
  std::vector<std::string_view> candidates(names.begin(), names.end());
  *found = names[PickCaseVariant(candidates, name)];
  *is_directory = IsDirectory(Child(dir, *found));
  return true;
}

Resolved Resolve(const Drives& drives, std::string_view name, Leaf leaf) {
  Resolved r;
  name = name.substr(0, name.find('\0'));
  r.drive = drives.current;
  bool from_root = false;
  int letter = DriveLetter(name);
  if (letter == -1) {
    r.code = 3;
    r.reason = "no such drive";
    return r;
  }
  if (letter >= 0) {
    r.drive = letter;
    name.remove_prefix(2);
    from_root = !name.empty() && IsSeparator(name[0]);
  } else if (!name.empty() && name[0] == '/') {
    r.drive = kHostDrive;
    from_root = true;
  } else if (!name.empty() && name[0] == '\\') {
    from_root = true;
  }
  const Drive& drive = drives.drive[r.drive];
  if (drive.root.empty()) {
    r.code = 3;
    r.reason = DriveProblem(drives, r.drive);
    return r;
  }
  if (!from_root && !drive.known) {
    r.code = 3;
    r.reason = "the directory the run started in no longer exists";
    return r;
  }
  std::vector<std::string> parts = SplitParts(name);
  bool ends_in_separator = !name.empty() && IsSeparator(name.back());
  if (leaf != Leaf::kDirectory && (parts.empty() || ends_in_separator)) {
    r.code = 3;
    r.reason = "no file name";
    r.host_path = HostPath(drive, from_root ? std::vector<std::string>{} : drive.dir);
    return r;
  }
  r.dir = from_root ? std::vector<std::string>{} : drive.dir;
  std::size_t dir_parts = leaf == Leaf::kDirectory ? parts.size() : parts.size() - 1;
  for (std::size_t i = 0; i < dir_parts; ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      if (r.dir.empty()) {
        r.code = 3;
        r.reason = "\"..\" would climb above the root of the drive";
        r.host_path = drive.root;
        return r;
      }
      r.dir.pop_back();
      continue;
    }
    std::string here = HostPath(drive, r.dir);
    std::string found;
    bool is_directory = false;
    bool exists = FindHostName(here, part, &found, &is_directory);
    if (!exists || !is_directory) {
      r.code = 3;
      r.reason = exists ? "not a directory" : "no such directory";
      r.host_path = Child(here, part);
      return r;
    }
    r.dir.push_back(found);
  }
  r.host_path = HostPath(drive, r.dir);
  if (leaf == Leaf::kDirectory) return r;
  r.leaf = parts.back();
  if (leaf == Leaf::kPattern) return r;
  if (r.leaf == "." || r.leaf == "..") {
    // A directory, or above the drive's root: never a file to open.
    r.code = r.leaf == ".." && r.dir.empty() ? 3 : 5;
    r.reason = "not a file name";
    return r;
  }
  std::string found;
  bool is_directory = false;
  if (!FindHostName(r.host_path, r.leaf, &found, &is_directory)) {
    r.code = 2;
    r.reason = "no such file";
    r.host_path = Child(r.host_path, r.leaf);
    return r;
  }
  r.leaf = found;
  r.host_path = Child(r.host_path, found);
  return r;
}

void StartDrives() {
  char buf[PATH_MAX];
  const char* cwd = getcwd(buf, sizeof buf);
  g_drives = LoadDrives([](const char* var) { return std::getenv(var); }, cwd ? cwd : "/");
  // Started in a directory removed before the run: no drive holds it, and
  // it must not pass for the host's root, where the shell would then follow.
  if (cwd == nullptr) g_drives.drive[kHostDrive].known = false;
}

const Drives& RunDrives() { return g_drives; }

IoError ChangeDirectory(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  if (path.empty()) return {};
  int letter = DriveLetter(path);
  if (letter != -2) {
    if (letter == -1 || g_drives.drive[letter].root.empty()) {
      return Failed(IoStage::kSelectDrive, 15, "", DriveProblem(g_drives, letter));
    }
    // The drive stays selected whatever becomes of the change below, as
    // on DOS; the host follows once the whole change is known.
    g_drives.current = letter;
    if (path.size() == 2) {
      std::string here = CurrentHostDirectory();
      if (!EnterHostDirectory(here)) return FromErrno(IoStage::kSelectDrive, errno, 15, here);
      return {};
    }
  }
  Resolved r = Resolve(g_drives, path, Leaf::kDirectory);
  if (r.code != 0) return Failed(IoStage::kChangeDirectory, r.code, r.host_path, r.reason);
  Drive& drive = g_drives.drive[r.drive];
  std::string target = HostPath(drive, r.dir);
  // The drive's current directory moves only once the host has moved
  // there, so what is recorded as the destination is where the run is.
  if (!EnterHostDirectory(target)) {
    return FromErrno(IoStage::kChangeDirectory, errno, 3, target);
  }
  drive.dir = r.dir;
  drive.known = true;
  g_drives.current = r.drive;
  return {};
}

std::string CurrentHostDirectory() {
  const Drive& d = g_drives.drive[g_drives.current];
  return d.known ? HostPath(d, d.dir) : std::string();
}

}  // namespace zarn
