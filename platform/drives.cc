#include "platform/drives.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/failure.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

Drives g_drives;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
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

std::string UnmappedReason(int drive) {
  std::string letter(1, static_cast<char>('A' + drive));
  return "drive " + letter + ": is not mapped to a directory (set ZARN_DRIVE_" +
         letter + ")";
}

// A drive letter at the start of `name`: 0 to 25, -1 for a character that
// is no letter, -2 when the name has none.
int DriveLetter(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return -2;
  char c = UpperAscii(name.substr(0, 1))[0];
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

void FollowCurrentDirectory(Op op, std::string_view name) {
  std::string dir = CurrentHostDirectory();
  if (chdir(dir.c_str()) != 0) {
    int err = errno;
    FailIo({op == Op::kSelectDrive ? 15 : DosCode(err, 3), op, std::string(name), dir,
            std::strerror(err)});
  }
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

std::string HostPath(const Drive& drive, const std::vector<std::string>& dir) {
  std::string path = drive.root;
  for (const std::string& part : dir) path = Child(path, part);
  return path;
}

namespace {

// What the last ListMatching saw. A board's list opens every AreaFile the
// search found, and a lookup per file would cost a system call each, or a
// read of the whole directory each where the names on disk are not in the
// case asked for.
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
  auto last = first;
  while (last != entries.end() && CompareIgnoringCase(last->name, name) == 0) ++last;
  if (first == last) return false;
  auto exact = std::find_if(first, last, [name](const Listed& e) { return e.name == name; });
  const Listed& pick = exact != last ? *exact : *first;
  *found = pick.name;
  *is_directory = ListedIsDirectory(dir, pick);
  return true;
}

}  // namespace

void ForgetListing() { g_listing = Listing{}; }

std::vector<std::string> ListMatching(const std::string& dir, std::string_view pattern) {
  ForgetListing();
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  std::vector<Listed>& entries = g_listing.entries;
  while (dirent* e = readdir(d)) {
    if (MatchesDosPattern(pattern, e->d_name)) entries.push_back({e->d_name, e->d_type});
  }
  closedir(d);
  std::sort(entries.begin(), entries.end(), [](const Listed& a, const Listed& b) {
    int c = CompareIgnoringCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  g_listing.valid = true;
  g_listing.dir = dir;
  g_listing.pattern = pattern;
  names.reserve(entries.size());
  for (const Listed& e : entries) {
    if (names.empty() || CompareIgnoringCase(names.back(), e.name) != 0) {
      names.push_back(UpperAscii(e.name));
    }
  }
  return names;
}

bool FindHostName(const std::string& dir, std::string_view name, std::string* found,
                  bool* is_directory) {
  if (name.empty()) return false;
  if (std::optional<bool> listed = FindListedName(dir, name, found, is_directory)) {
    return *listed;
  }
  // A run looks up the same few names several times (the system directory
  // for each search and open); what was found once is taken as still there,
  // and an open of something gone since fails on its own.
  struct Known {
    std::string dir, name, found;
    bool is_directory;
  };
  static std::vector<Known> known;
  for (const Known& k : known) {
    if (k.dir == dir && k.name == name) {
      *found = k.found;
      *is_directory = k.is_directory;
      return true;
    }
  }
  auto remember = [&] {
    if (known.size() >= 16) known.erase(known.begin());
    known.push_back({dir, std::string(name), *found, *is_directory});
  };
  struct stat st;
  std::string exact = Child(dir, name);
  // One stat answers both questions for the usual exact-case name; lstat
  // still finds a dangling link, which exists although it leads nowhere.
  if (stat(exact.c_str(), &st) == 0 || lstat(exact.c_str(), &st) == 0) {
    *found = name;
    *is_directory = S_ISDIR(st.st_mode);
    remember();
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  bool any = false;
  while (dirent* e = readdir(d)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (EqualsIgnoringCase(entry, name) && (!any || entry < *found)) {
      *found = entry;
      any = true;
    }
  }
  closedir(d);
  if (any) {
    *is_directory = IsDirectory(Child(dir, *found));
    remember();
  }
  return any;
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
    r.reason = UnmappedReason(r.drive);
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
    if (!FindHostName(here, part, &found, &is_directory) || !is_directory) {
      r.code = 3;
      r.reason = "no such directory";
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
  std::string start = getcwd(buf, sizeof buf) != nullptr ? buf : "/";
  g_drives = LoadDrives([](const char* var) { return std::getenv(var); }, start);
}

const Drives& RunDrives() { return g_drives; }

void ChangeDirectory(std::string_view path) {
  std::string given(path);
  path = path.substr(0, path.find('\0'));
  if (path.empty()) return;
  int letter = DriveLetter(path);
  if (letter != -2) {
    if (letter == -1 || g_drives.drive[letter].root.empty()) {
      FailIo({15, Op::kSelectDrive, given, "",
              letter == -1 ? "no such drive" : UnmappedReason(letter)});
    }
    g_drives.current = letter;
    // The working directory follows once the whole change is known; a
    // failed change below keeps the drive selected all the same.
    if (path.size() == 2) {
      FollowCurrentDirectory(Op::kSelectDrive, given);
      return;
    }
  }
  Resolved r = Resolve(g_drives, path, Leaf::kDirectory);
  if (r.code != 0) FailIo({r.code, Op::kChangeDirectory, given, r.host_path, r.reason});
  g_drives.drive[r.drive].dir = r.dir;
  FollowCurrentDirectory(Op::kChangeDirectory, given);
}

std::string CurrentHostDirectory() {
  const Drive& d = g_drives.drive[g_drives.current];
  return HostPath(d, d.dir);
}

}  // namespace zarn
