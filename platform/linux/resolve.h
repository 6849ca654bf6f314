// How a DOS name finds its host file or directory over the drive table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/drive_table.h"

namespace zarn {

enum class Leaf {
  kFile,       // every part must exist; the last may be anything
  kDirectory,  // every part must be a directory
  kPattern,    // the last part is a search pattern, left unresolved
  kFileToOpen, // as kFile, but the last part is taken as written unless its host
               // name is known already: the open that follows is its lookup
};

struct Resolved {
  int code = 0;  // 0, or the DOS code of why the name leads nowhere
  std::string reason;
  int drive = kHostDrive;
  std::vector<std::string> dir;  // the directory holding the leaf, or the directory itself
  std::string leaf;              // the leaf's host name (kFile), or the pattern
  std::string host_path;         // as far as the name led
  bool leaf_known = true;        // kFileToOpen: whether the leaf was looked up
};

/// Finds the host file, directory or search directory that the DOS name
/// `name` stands for: "\" and "/" separate, "L:" picks a drive, each part
/// matches exactly first, else without regard to case, and ".." stops at
/// the drive's root. The name ends at its first zero byte.
Resolved Resolve(const Drives& drives, std::string_view name, Leaf leaf);

/// A drive letter at the start of `name`: 0 to 25, -1 for a character that
/// is no letter, -2 when the name has none.
int DriveLetter(std::string_view name);

}  // namespace zarn
