// The options that answer without the dialogue: no banner, no terminal
// mode, nothing recorded for the shell, nothing written but standard output
// and standard error. Each comes back with its outcome.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areas/area_file.h"
#include "areas/board_check.h"
#include "areas/verdict.h"
#include "run/edition.h"
#include "run/outcome.h"

namespace zarn {

/// --path: the host directory a jump to `area` would reach.
Outcome AnswerPath(std::string_view system_area, std::string_view area, const Edition& edition);

/// --list: every AreaFile as tab-separated fields.
Outcome AnswerList(std::string_view system_area, const Edition& edition);

/// The line --list writes for `f`: the area as --path takes it back (\xNN
/// for a byte that must be escaped; empty when no area opens the file),
/// the AreaPath and the description in code page 437, the host directory;
/// nothing in it steers a terminal, and it splits at its three tabs.
std::string ListLine(const ListedFile& f, std::string_view area_path, std::string_view host,
                     std::string_view description);

/// --check: what in the board no run could use.
Outcome AnswerCheck(std::string_view system_area, const Edition& edition);

/// The system directory as the run builds it from the parameter, ending in
/// "\", in `*system_path`; the report with status 66 and its reason when it
/// holds no AreaFiles (or the name had to be cut).
std::optional<Outcome> RequireAreaFiles(std::string_view system_area, const Edition& edition,
                                        AreaFilesLook look, std::string* system_path);

/// Where an area's AreaPath leads on this machine, as a jump takes it.
struct AreaHost {
  std::string dos;   // as written: "C:\BBS\FILES", or "C:" for the drive's current directory
  std::string host;  // where it leads, when it resolves
  IoError error;     // why it does not
};
AreaHost HostOfArea(std::string_view directory);

/// How an option ends on the verdict `v` that is no jump: the one table
/// (EndOf) gives the status, the failure or the report, worded here.
Outcome AnswerOn(const AreaVerdict& v, const Edition& edition);

/// What --check found: each finding, and how many areas it checked.
struct CheckResult {
  std::vector<Finding> findings;
  std::size_t areas = 0;
};

/// How the findings are drawn: a table `columns` wide for the eye on a
/// terminal, or one finding a line for a script (`table` false).
struct CheckLayout {
  bool table = false;
  int columns = 80;
};

/// The text --check writes for `result`.
std::string DrawCheck(const CheckResult& result, CheckLayout layout);

}  // namespace zarn
