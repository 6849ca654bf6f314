#include "linux/reports.h"

#include "areas/area_file.h"
#include "areas/board_check.h"
#include "areas/verdict.h"
#include "platform/escape.h"

namespace zarn {
namespace {

// " (host path): reason", or ": reason" when the name led nowhere on this
// machine (an unmapped drive says what to set by itself).
std::string Where(const IoError& why) {
  std::string reason = EscapeForLog(why.reason);
  if (why.host_path.empty()) return ": " + reason;
  return " (" + EscapeForLog(why.host_path) + "): " + reason;
}

}  // namespace

std::string ReasonOf(std::string_view program, Report report, const AreaVerdict& v) {
  switch (report) {
    case Report::kNone:
      return "";
    case Report::kUsage:
      return UsageReason(program);
    case Report::kNoAreaFiles:
      return NoAreaFilesReason(v.system_path, v.error);
    case Report::kAreaFileMissing:
      return MissingAreaReason(v.area_file, v.error, AreaTextsFound(v.system_path));
    case Report::kNotHooked:
      return NotHookedReason(v.area_text, v.area_file, v.area_path);
  }
  return "";
}

std::string UsageReason(std::string_view program) {
  std::string p(program);
  return "no system area given; usage: " + p + " SYSTEM_AREA [AREA]; see '" + p +
         " --help' or 'man " + p + "'";
}

std::string NoAreaFilesReason(std::string_view system_path, const IoError& why) {
  return "no SYSTEM*.BBS files in " + EscapeForLog(system_path) + Where(why);
}

std::string MissingAreaReason(std::string_view area_file_name, const IoError& why,
                              const std::vector<std::string>& areas) {
  std::string line = "no area file " + EscapeForLog(area_file_name) + Where(why);
  line += areas.empty() ? "; no areas there" : "; areas there: " + ShortList(areas);
  return line;
}

std::string NotHookedReason(std::string_view area_text, std::string_view area_file_name,
                            std::string_view area_path) {
  return "area " + EscapeForLog(ShownArea(area_text)) + " (" +
         EscapeForLog(area_file_name) + ") has the area path \"" +
         EscapeForLog(AreaPathWithoutFiller(area_path)) +
         "\", which names no drive; it must begin with one, as in C:\\FILES\\";
}

std::string UncarriedPathReason(std::string_view area_text, std::string_view host,
                                std::string_view problem) {
  return "area " + EscapeForLog(ShownArea(area_text)) + " leads to " +
         EscapeForLog(host) + ", but " + std::string(problem);
}

std::string ShortList(const std::vector<std::string>& areas, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < areas.size() && i < max; ++i) {
    if (i > 0) out += ' ';
    out += EscapeForLog(areas[i]);
  }
  if (areas.size() > max) out += " ...";
  return out;
}

}  // namespace zarn
