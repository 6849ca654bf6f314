// The line on standard error that says why a report was written, in words
// that say what would help. The screen's reports stay as the board's users
// know them; these lines are for the sysop and for scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "run/failure.h"
#include "run/outcome.h"

namespace zarn {

/// "program: line", the shape of every line on standard error.
std::string ReasonLine(std::string_view program, std::string_view line);

/// The line for standard error that says what failed, without its line end.
std::string FailureDescription(std::string_view program, const Failure& f);

/// The line for standard error of the run's outcome `o`: what failed, or
/// why its report was written; empty for neither.
std::string ReasonOf(std::string_view program, const Outcome& o);

/// How an option ends on `f`: its line on standard error and its code as
/// the status, nothing on standard output, which belongs to the caller's
/// script.
Outcome FailedAnswer(std::string_view program, const Failure& f);

/// How an option ends on a report (no AreaFiles, an area without a drive):
/// `reason` on standard error, `status` as the exit status.
Outcome ReportedAnswer(std::string_view program, int status, std::string_view reason);

/// Why `report` was written about the area `v`, in words; empty for none.
/// A missing area looks at the system directory again, to say which areas
/// are there.
std::string ReasonOf(std::string_view program, Report report, const AreaVerdict& v);

/// No system area given.
std::string UsageReason(std::string_view program);

/// Nothing matches "SYSTEM*.BBS" in `system_path`; `why` is what the
/// search handed back.
std::string NoAreaFilesReason(std::string_view system_path, const IoError& why);

/// No AreaFile `area_file_name`; `why` is what the search handed back, and
/// `areas` the area texts of the AreaFiles that are there.
std::string MissingAreaReason(std::string_view area_file_name, const IoError& why,
                              const std::vector<std::string>& areas);

/// The AreaPath read from `area_file_name` has no drive.
std::string NotHookedReason(std::string_view area_text, std::string_view area_file_name,
                            std::string_view area_path);

/// The area `area_text` leads to the host directory `host`, which
/// `problem` (SubstitutionProblem) keeps from reaching a script whole.
std::string UncarriedPathReason(std::string_view area_text, std::string_view host,
                                std::string_view problem);

/// `areas` as a short list: at most `max` of them, then "...".
std::string ShortList(const std::vector<std::string>& areas, std::size_t max = 20);

}  // namespace zarn
