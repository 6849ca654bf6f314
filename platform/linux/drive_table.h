// Drives A: to Z: over host directories, as the environment maps them, and
// the current directory of each.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// The host itself, with "/" as its root: the current drive when the run
/// starts outside every mapped drive.
inline constexpr int kHostDrive = 26;

struct Drive {
  std::string root;              // host directory; empty: cannot be selected
  std::vector<std::string> dir;  // current directory: host names below root
  std::string variable;          // ZARN_DRIVE_<L> as set, even when it names no directory
  bool known = true;             // false: the current directory was removed before the run
};

struct Drives {
  std::array<Drive, 27> drive;
  int current = kHostDrive;
  std::string start_dir;  // where the run started: a relative ZARN_DRIVE_<L> is read from it
};

/// Reads ZARN_DRIVE_<L> through `getenv` and places the run's start in
/// `start_dir`: the deepest mapped root that holds it becomes current.
Drives LoadDrives(const std::function<const char*(const char*)>& getenv,
                  const std::string& start_dir);

/// Why `drive` cannot be selected, in words that say what to set.
std::string DriveProblem(const Drives& drives, int drive);

/// The host path of `dir` on `drive`.
std::string HostPath(const Drive& drive, const std::vector<std::string>& dir);

/// `dir` and `name` joined by one "/".
std::string Child(const std::string& dir, std::string_view name);

/// The run's drives, set up from the environment and working directory;
/// changes of directory move their current directories.
void StartDrives();
Drives& RunDrives();

/// Whether the host path is (or leads to) a directory.
bool IsHostDirectory(const std::string& path);

}  // namespace zarn
