/*
 * Turns a DOS name into a host path by settling the drive and starting directory first, then
 * walking the parts one by one. The position is kept in r.dir as a list of host names, from which
 * the host path is rebuilt before a part is looked up through FindHostName. A walk that fails
 * returns early with a nonzero code and a reason in the same Resolved, so callers test the code
 * before using the rest. What happens to the last part depends on the Leaf asked for.
 */
#include "platform/linux/resolve.h"

#include "platform/letters.h"
#include "platform/linux/host_names.h"
#include "platform/text.h"

namespace zarn {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A directory on the way could not be read (too many open files, no
// permission): the name leads nowhere for that reason, not for a missing
// part.
Resolved CouldNotLook(Resolved r, const IoError& failure) {
  r.code = failure.code;
  r.reason = failure.reason;
  r.host_path = failure.host_path;
  return r;
}

}  // namespace

// "c:x" gives 2, "1:x" gives -1 and "x" gives -2; Resolve rejects -1 but takes -2 as a name on the
// current drive.
int DriveLetter(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return -2;
  char c = UpperAscii(name[0]);
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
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
  // "C:FOO" starts from that drive's own directory, "C:\FOO" from its root.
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
  std::vector<std::string> parts = PathParts(name, "\\/");
  bool ends_in_separator = !name.empty() && IsSeparator(name.back());
  // Besides refusing names such as "DIR\", this keeps parts.size() - 1 and parts.back() below from
  // meeting an empty list.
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
    // Drops the last name walked without asking the host, so a symbolic link is left by its name,
    // not its target. From the root, "A\..\.." fails at the second "..".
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
    IoError failure;
    bool exists = FindHostName(here, part, &found, &is_directory, &failure);
    // Tested before `exists`, which is false here too and would report an unreadable directory as
    // a missing one.
    if (failure.failed()) return CouldNotLook(std::move(r), failure);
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
  if (leaf == Leaf::kFileToOpen) {
    // An unknown name keeps its typed spelling and code 0, so success here does not prove that the
    // file exists.
    r.leaf_known = KnownHostName(r.host_path, r.leaf, &found);
    if (r.leaf_known) r.leaf = found;
    r.host_path = Child(r.host_path, r.leaf);
    return r;
  }
  IoError failure;
  if (!FindHostName(r.host_path, r.leaf, &found, &is_directory, &failure)) {
    if (failure.failed()) return CouldNotLook(std::move(r), failure);
    r.code = 2;
    r.reason = "no such file";
    r.host_path = Child(r.host_path, r.leaf);
    return r;
  }
  r.leaf = found;
  r.host_path = Child(r.host_path, found);
  return r;
}

}  // namespace zarn
