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

struct OpWords {
  Op op;
  std::string_view words;
};

constexpr OpWords kOpWords[] = {
    {Op::kConsoleWrite, "writing to the screen"},
    {Op::kKeyboardRead, "reading the keyboard"},
    {Op::kAreaFileOpen, "opening the area file"},
    {Op::kAreaFileRead, "reading the area file"},
    {Op::kAreaFileClose, "closing the area file"},
    {Op::kAreaFileSearch, "searching the system directory for"},
    {Op::kDescriptionOpen, "opening the description file"},
    {Op::kDescriptionRead, "reading the description file"},
    {Op::kDescriptionClose, "closing the description file"},
    {Op::kDescriptionSearch, "searching the area directory for"},
    {Op::kSelectDrive, "selecting the drive of"},
    {Op::kChangeDirectory, "changing directory to"},
    {Op::kAreaDirectory, "finding the directory in the area path"},
};

std::string_view WordsOf(Op op) {
  for (const OpWords& w : kOpWords) {
    if (w.op == op) return w.words;
  }
  return kOpWords[0].words;
}

}  // namespace

std::string ReasonLine(std::string_view program, std::string_view line) {
  std::string out(program);
  out += ": ";
  out += line;
  return out;
}

std::string FailureDescription(std::string_view program, const Failure& f) {
  std::string line(WordsOf(f.op));
  if (!f.name.empty()) line += " \"" + EscapeForLog(f.name) + "\"";
  if (!f.host_path.empty()) line += " (" + EscapeForLog(f.host_path) + ")";
  line += " failed: " + EscapeForLog(f.reason);
  return ReasonLine(program, line);
}

std::string ReasonOf(std::string_view program, const Outcome& o) {
  if (o.console_end == IoStage::kOutOfMemory) return ReasonLine(program, "out of memory");
  if (o.failure) return FailureDescription(program, *o.failure);
  std::string why = ReasonOf(program, o.report, o.area);
  return why.empty() ? why : ReasonLine(program, why);
}

Outcome FailedAnswer(std::string_view program, const Failure& f) {
  Outcome o;
  o.status = f.code;
  o.reason = FailureDescription(program, f);
  return o;
}

Outcome ReportedAnswer(std::string_view program, int status, std::string_view reason) {
  Outcome o;
  o.status = status;
  o.reason = ReasonLine(program, reason);
  return o;
}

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
