// The board's own rules for its files: the AreaFiles of the system
// directory, the AreaPath each holds, the directory a jump enters, and the
// description file there. Each rule is written here once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace zarn {

inline constexpr std::size_t kAreaRecordSize = 212;
inline constexpr std::size_t kAreaPathOffset = 164;
inline constexpr std::size_t kAreaPathSize = 40;
inline constexpr std::size_t kDescriptionMax = 255;

/// What finds every AreaFile of a system directory.
inline constexpr std::string_view kAreaFilePattern = "SYSTEM*.BBS";

/// The system directory as a run takes it from its parameter: ending in
/// "\", or in "/" when it is written with slashes and no backslash (a host
/// path such as /srv/bbs/c/BBS), so that the names built from it read as
/// the user wrote it. Sets `*cut` when it did not fit a text (a name cut
/// to fit is not the name given, so it must find nothing).
std::string SystemPathFrom(std::string_view system_area, bool* cut);

/// `system_path` and kAreaFilePattern; sets `*cut` when it did not fit.
std::string AreaFilePatternIn(std::string_view system_path, bool* cut);

/// Whether an AreaPath names a drive, as in "C:\FILES\": an AreaPath
/// without one is an area that is not hooked up.
bool HasDrive(std::string_view area_path);

/// The full name of an area's AreaFile: `system_path` (as SystemPathFrom
/// gives it), "SYSTEM", the area text, ".BBS". Area "0" and the empty text both name
/// SYSTEM.BBS; nothing else is changed. Sets `*cut` when the name did not
/// fit a text.
std::string AreaFileNameFor(std::string_view system_path, std::string_view area_text,
                            bool* cut);

/// Looks for the chosen area's AreaFile in `system_path` (ending in "\"):
/// sets `*name` to its full name, and returns whether a search finds it.
/// `name_cut` says the caller's texts were already cut to fit. When it is
/// not found, `*why` (if given) says why.
bool FindAreaFile(std::string_view system_path, bool name_cut, std::string_view area_text,
                  std::string* name, IoError* why = nullptr);

/// The names of the AreaFiles in `system_path`, in search order.
std::vector<std::string> AreaFilesFound(std::string_view system_path);

/// Their area texts, in the same order: each an area that can be typed
/// (none for a file that no area opens).
std::vector<std::string> AreaTextsFound(std::string_view system_path);

/// The AreaPath of the AreaFile `name`: exactly 40 bytes, zero bytes and
/// the filler behind the path included. A failure names the file.
IoError ReadAreaPath(std::string_view name, std::string* area_path);

/// The AreaPath field of a record, by the same rule.
std::string AreaPathOf(std::string_view record);

/// The area text a found AreaFile name stands for: the one or two
/// characters behind "SYSTEM" ("SYSTEM.BBS" and "SYSTEM0.BBS" give "0").
std::string AreaTextFromName(std::string_view name);

/// Whether the area text of the found AreaFile `name` opens `name` itself.
/// Not so for SYSTEM0.BBS: area 0 always opens SYSTEM.BBS, so no area
/// text opens it.
bool OpenedByItsArea(std::string_view name);

/// The AreaPath text up to, not including, its last backslash, all 40
/// characters taking part (zero bytes and filler too): only a cut of the
/// text, nothing is looked up. Nothing when it holds no backslash at all.
std::optional<std::string> DirectoryPartOf(std::string_view area_path);

/// The first line of "dir.bbs" in the directory `dir` ("" for the current
/// directory). A failure names the file.
IoError ReadAreaDescription(std::string_view dir, std::string* description);

/// What keeps a jump from a found AreaFile, if anything.
enum class AreaFault {
  kNone,
  kUnreadable,   // the AreaFile cannot be read: `error` is the read's failure
  kNoDrive,      // its AreaPath names no drive: the area is not hooked up
  kNoDirectory,  // its AreaPath holds no backslash: no directory to go to
};

struct LocatedArea {
  AreaFault fault = AreaFault::kNone;
  IoError error;
  std::string area_file;  // the AreaFile's full name
  std::string area_path;  // its AreaPath, 40 bytes as stored, once read
  std::string directory;  // the directory a jump enters (DirectoryPartOf)
};

/// Takes an AreaFile already found (`area_file`, its full name) to its
/// AreaPath and the directory a jump enters, by the rules above, in the
/// order a jump meets them. The whole way from an area to its directory is
/// areas/verdict.h.
LocatedArea LocateAreaFile(std::string area_file);

}  // namespace zarn
