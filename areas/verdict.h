// Where an area leads, as one verdict: the system directory and its
// AreaFiles, the chosen AreaFile, its AreaPath and the directory a jump
// enters, judged in the order a jump meets them. The dialogue and every
// option take their answer from here, so each rule is applied once.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

enum class Verdict {
  kReady,            // the area leads to `directory`
  kNoAreaFiles,      // nothing matches SYSTEM*.BBS: `error` says where it looked
  kAreaFileMissing,  // no AreaFile for the area: `error` says why the search found none
  kNotHooked,        // its AreaPath names no drive
  kNoDirectory,      // its AreaPath holds no backslash: no directory to go to
  kFailed,           // an operation failed: `failed_step` and `error` say which and why
};

/// Which look at the board failed, for kFailed.
enum class AreaStep {
  kNone,
  kAreaFilesSearch,  // the search for any AreaFile (`pattern`)
  kAreaFile,         // the search for, or the read of, the chosen AreaFile (`area_file`)
};

struct AreaVerdict {
  Verdict verdict = Verdict::kReady;
  AreaStep failed_step = AreaStep::kNone;
  IoError error;
  std::string system_path;  // as SystemPathFrom makes it
  std::string pattern;      // the system path and SYSTEM*.BBS
  std::string area_text;    // the area as it names its AreaFile: "" for area 0
  std::string area_file;    // the chosen AreaFile's full name
  std::string area_path;    // its AreaPath, 40 bytes as stored, once read
  std::string directory;    // where a jump goes (kReady)
};

/// How much of the system directory the look for AreaFiles reads: up to
/// the first (a run that wants one area), or all of it at once (an option
/// that goes on to read every AreaFile, and then reads it only once).
enum class AreaFilesLook { kUntilFirst, kWhole };

/// The area text an area names its AreaFile by: "0" is the empty text.
std::string_view AreaTextOf(std::string_view typed);

/// The area as it is shown: the empty text is area "0".
std::string_view ShownArea(std::string_view area_text);

/// Why a name cut to fit a text finds nothing, for `name`.
IoError CutName(std::string_view name);

/// The system directory taken from its parameter (`cut` when the
/// parameter itself had to be cut) and whether it holds any AreaFile:
/// kReady when it does, else kNoAreaFiles or kFailed.
AreaVerdict LookForAreaFiles(std::string_view system_area, bool cut, AreaFilesLook look);

/// Where `typed` leads in a system directory that LookForAreaFiles found
/// to hold AreaFiles (`found`, kReady): the chosen AreaFile is searched for
/// once. `typed_cut` when the area had to be cut to fit a text.
AreaVerdict ResolveArea(const AreaVerdict& found, std::string_view typed, bool typed_cut);

/// The same for an area given with its system directory: the chosen
/// AreaFile is looked for first, and only when it is not there does a
/// search say whether the directory holds any AreaFile at all.
AreaVerdict ResolveGivenArea(std::string_view system_area, bool system_area_cut,
                             std::string_view typed, bool typed_cut);

}  // namespace zarn
