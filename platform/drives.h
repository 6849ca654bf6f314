// Drives A: to Z: over host directories, their current directories, and
// how a DOS name finds its host file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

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
};

/// Reads ZARN_DRIVE_<L> through `getenv` and places the run's start in
/// `start_dir`: the deepest mapped root that holds it becomes current.
Drives LoadDrives(const std::function<const char*(const char*)>& getenv,
                  const std::string& start_dir);

/// Why `drive` cannot be selected, in words that say what to set.
std::string DriveProblem(const Drives& drives, int drive);

/// The host path of `dir` on `drive`.
std::string HostPath(const Drive& drive, const std::vector<std::string>& dir);

enum class Leaf {
  kFile,       // every part must exist; the last may be anything
  kDirectory,  // every part must be a directory
  kPattern,    // the last part is a search pattern, left unresolved
};

struct Resolved {
  int code = 0;  // 0, or the DOS code of why the name leads nowhere
  std::string reason;
  int drive = kHostDrive;
  std::vector<std::string> dir;  // the directory holding the leaf, or the directory itself
  std::string leaf;              // the leaf's host name (kFile), or the pattern
  std::string host_path;         // as far as the name led
};

/// Finds the host file, directory or search directory that the DOS name
/// `name` stands for: "\" and "/" separate, "L:" picks a drive, each part
/// matches exactly first, else without regard to case, and ".." stops at
/// the drive's root. The name ends at its first zero byte.
Resolved Resolve(const Drives& drives, std::string_view name, Leaf leaf);

/// The host name in `dir` for `name`, looked for in this order: itself, the
/// name in upper case, in lower case, else the first in byte order of the
/// entries equal to it without regard to case. Only the last needs a read
/// of the whole directory, so a board in one case throughout is found at
/// the cost of a lookup whatever else its directories hold. Also tells
/// whether it is (or leads to) a directory.
bool FindHostName(const std::string& dir, std::string_view name, std::string* found,
                  bool* is_directory);

/// Which of `candidates`, the entries equal to `name` without regard to
/// case in byte order, the rule above picks; `candidates` is not empty.
std::size_t PickCaseVariant(const std::vector<std::string_view>& candidates,
                            std::string_view name);

/// The 8.3 entries of the host directory `dir` that match the DOS
/// `pattern`, every kind of entry alike, upper-cased, one per name without
/// regard to case, in byte order of the upper-cased names: one read of the
/// directory. Until ForgetListing, FindHostName answers from what it saw
/// for names in `dir` that match `pattern`, without touching the directory.
IoError ListMatching(const std::string& dir, std::string_view pattern,
                     std::vector<std::string>* names);

/// Every entry of the directory that the DOS name `dir` leads to, as the
/// host spells it, 8.3 or not, in byte order; "." and ".." left out.
IoError ListEveryEntry(std::string_view dir, std::vector<std::string>* names);

/// Whether `dir` holds any 8.3 entry that matches `pattern`: reads the
/// directory only until it finds one.
IoError AnyMatching(const std::string& dir, std::string_view pattern, bool* any);

/// Drops what the last ListMatching saw, so that lookups look at the
/// directories as they are now. Every search starts so.
void ForgetListing();

/// The run's drives, set up from the environment and working directory.
void StartDrives();
const Drives& RunDrives();

/// Selects the drive of a "L:" path and changes its current directory.
/// The process's working directory follows, so relative opens land there.
/// A drive that cannot be selected fails at kSelectDrive and changes
/// nothing; a directory that cannot be entered fails at kChangeDirectory
/// and leaves the drive selected with its current directory unchanged, as
/// DOS did.
IoError ChangeDirectory(std::string_view path);

/// The host path of the current drive's current directory; empty when it
/// is not known (the run started in a directory removed before it began,
/// and has not changed directory since).
std::string CurrentHostDirectory();

}  // namespace zarn
