// The modes that answer without the dialogue: no banner, no terminal mode,
// nothing recorded for the shell, nothing written but standard output and
// standard error. Each ends the run.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"
#include "run/edition.h"

namespace zarn {

/// --path: the host directory a jump to `area` would reach.
[[noreturn]] void RunPathMode(std::string_view system_area, std::string_view area);

/// --list: every AreaFile as tab-separated fields.
[[noreturn]] void RunListMode(std::string_view system_area, const Edition& edition);

/// --check: what in the board no run could use.
[[noreturn]] void RunCheckMode(std::string_view system_area, const Edition& edition);

/// The system directory as the run builds it from the parameter, ending in
/// "\"; ends the run with status 66 and its reason when it holds no
/// AreaFiles (or the name had to be cut).
std::string RequireAreaFiles(std::string_view system_area);

/// The directory an area's AreaPath names, as the jump takes it.
struct AreaDirectory {
  std::string dos;        // "C:\BBS\FILES", or "C:" for the drive's current directory
  std::string host;       // where it leads, when it resolves
  std::string problem;    // why it does not, in words
  int code = 0;           // the DOS code of that
};
AreaDirectory ResolveArea(std::string_view area_path);

/// The first line of the area directory's dir.bbs.
IoError ReadDescriptionIn(std::string_view dos_dir, std::string* line);

}  // namespace zarn
