#include "platform/linux/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/linux/retry.h"
#include "platform/text.h"

namespace zarn {
namespace {

// The run's drive table, with each drive's current directory: the one
// instance behind the DOS services' free functions (RunDrives), as DOS kept
// one current drive and directory per process.
Drives g_drives;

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
  auto stat_of = [](const std::string& p, struct stat* st) {
    return RetryInterrupted([&] { return stat(p.c_str(), st); }) == 0;
  };
  return stat_of(a, &sa) && stat_of(b, &sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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

}  // namespace

bool IsHostDirectory(const std::string& path) {
  struct stat st;
  return RetryInterrupted([&] { return stat(path.c_str(), &st); }) == 0 && S_ISDIR(st.st_mode);
}

std::string Child(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path.append(name);
  return path;
}

Drives LoadDrives(const std::function<const char*(const char*)>& getenv,
                  const std::string& start_dir) {
  Drives d;
  d.start_dir = start_dir;
  d.drive[kHostDrive].root.assign(1, '/');
  for (int i = 0; i < 26; ++i) {
    std::string var = "ZARN_DRIVE_" + std::string(1, static_cast<char>('A' + i));
    const char* value = getenv(var.c_str());
    if (value == nullptr || *value == '\0') continue;
    d.drive[i].variable = value;
    std::string root = Normalized(value, start_dir);
    if (IsHostDirectory(root)) d.drive[i].root = root;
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
      PathParts(std::string_view(start).substr(root == "/" ? 0 : root.size()), "/");
  return d;
}

std::string DriveProblem(const Drives& drives, int drive) {
  if (drive < 0 || drive >= kHostDrive) return "no such drive";
  std::string letter(1, static_cast<char>('A' + drive));
  const Drive& d = drives.drive[drive];
  if (!d.variable.empty()) {
    std::string problem =
        "ZARN_DRIVE_" + letter + " is set to " + d.variable + ", which is not a directory";
    // Read from wherever the run starts, a relative setting that held
    // before a jump names nothing after it: say where it was looked for.
    if (d.variable[0] != '/') {
      problem += " (a relative setting is read from the current directory, now " +
                 drives.start_dir + "; an absolute one holds wherever the shell is)";
    }
    return problem;
  }
  return "drive " + letter + ": is not mapped; set ZARN_DRIVE_" + letter +
         " to the host directory of drive " + letter;
}

std::string HostPath(const Drive& drive, const std::vector<std::string>& dir) {
  std::string path = drive.root;
  for (const std::string& part : dir) path = Child(path, part);
  return path;
}

void StartDrives() {
  char buf[PATH_MAX];
  const char* cwd = getcwd(buf, sizeof buf);
  g_drives = LoadDrives([](const char* var) { return std::getenv(var); }, cwd ? cwd : "/");
  // Started in a directory removed before the run: no drive holds it, and
  // it must not pass for the host's root, where the shell would then follow.
  if (cwd == nullptr) g_drives.drive[kHostDrive].known = false;
}

Drives& RunDrives() { return g_drives; }

}  // namespace zarn
