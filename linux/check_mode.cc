// --check, the board doctor: reads every AreaFile and says what no run
// could use. It only reads; it never changes directory either, so each
// area is judged from where the run started, as a jump would be. Collecting
// the findings and drawing them are apart: the drawing is a plain function
// of the findings, and the one place where their words, which quote host
// names and board bytes as they are, are made safe to show.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "linux/modes.h"
#include "linux/reports.h"
#include "platform/escape.h"
#include "platform/linux/host.h"
#include "platform/text.h"
#include "run/failure.h"

namespace zarn {
namespace {

// Checks one AreaFile, adding what it finds; sets `*host` to the area's
// host directory when it has one.
void CheckArea(const std::string& system_path, const ListedFile& f, std::vector<Finding>* out,
               std::string* host) {
  auto problem = [&](std::string text) {
    out->push_back({f.area_text, /*note=*/false, std::move(text)});
  };
  std::string name = system_path;
  if (!AppendText(name, f.name)) {
    problem(f.name + ": " + CutName(f.name).reason);
    return;
  }
  LocatedArea area = LocateAreaFile(name);
  if (area.fault == AreaFault::kUnreadable) {
    problem(f.name + (area.error.code == 100 ? " is too short: " : " can't be read: ") +
            area.error.reason);
    return;
  }
  std::string where = "area path \"" + BoardField(AreaPathWithoutFiller(area.area_path)) + "\": ";
  if (area.fault != AreaFault::kNone) {
    problem(where + AreaPathProblem(area.area_path));
    return;
  }
  AreaHost dir = HostOfArea(area.directory);
  if (dir.host.empty()) {
    std::string why = dir.error.reason +
                      (dir.error.host_path.empty() ? "" : " (" + dir.error.host_path + ")");
    if (dir.error.code == 15) {
      problem(where + why);
    } else if (dir.error.code == 2 || dir.error.code == 3) {
      problem(where + "the area directory is missing: " + why);
    } else {
      problem(where + "the area directory can't be reached: " + why);
    }
    return;
  }
  if (IoError e = CheckEnterable(dir.host); e.failed()) {
    problem("area directory " + dir.host + " can't be entered: " + e.reason);
    return;
  }
  *host = dir.host;
  if (std::string why = SubstitutionProblem(dir.host); !why.empty()) {
    problem("area directory " + dir.host + ": " + why);
  }
  if (dir.dos.size() > 2) {
    std::string note = CaseOnlyNote(std::string_view(dir.dos).substr(2), PathParts(dir.host, "/"));
    if (!note.empty()) out->push_back({f.area_text, /*note=*/true, BoardField(note)});
  }
  std::string description;
  if (IoError e = ReadAreaDescription(dir.dos, &description); e.failed()) {
    if (e.code == 2) {
      problem("no dir.bbs in " + dir.host + ": the area has no description");
    } else {
      problem("dir.bbs in " + dir.host + " can't be read: " + e.reason);
    }
  }
}

// Splits `text` into lines of at most `width` columns at spaces.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

int Problems(const CheckResult& result) {
  return static_cast<int>(std::count_if(result.findings.begin(), result.findings.end(),
                                         [](const Finding& f) { return !f.note; }));
}

}  // namespace

std::string DrawCheck(const CheckResult& result, CheckLayout layout) {
  int problems = Problems(result);
  int notes = static_cast<int>(result.findings.size()) - problems;
  std::size_t areas = result.areas;
  std::string summary = std::to_string(areas) + (areas == 1 ? " area" : " areas") + " checked, " +
                        std::to_string(problems) + (problems == 1 ? " problem, " : " problems, ") +
                        std::to_string(notes) + (notes == 1 ? " note" : " notes") + "\n";
  std::string out;
  const std::vector<Finding>& findings = result.findings;
  if (layout.table) {
    // A table for the eye: area, kind, and the words wrapped beside them.
    std::size_t columns = static_cast<std::size_t>(std::max(layout.columns, 40));
    std::size_t text_width = columns - 16;
    if (!findings.empty()) {
      out += "Area  Kind     What\n";
      out += "----  -------  " + std::string(text_width, '-') + "\n";
    }
    for (const Finding& f : findings) {
      std::vector<std::string> lines = Wrap(EscapeForLog(f.text), text_width);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        out += i == 0 ? Padded(EscapeForLog(f.area), 4) + "  " +
                            Padded(f.note ? "note" : "problem", 7)
                      : std::string(13, ' ');
        out += "  " + lines[i] + "\n";
      }
    }
    if (!findings.empty()) out += "\n";
  } else {
    for (const Finding& f : findings) {
      out += EscapeForLog(f.area) + (f.note ? ": note: " : ": ") + EscapeForLog(f.text) + "\n";
    }
  }
  return out + summary;
}

Outcome AnswerCheck(std::string_view system_area, const Edition& edition) {
  std::string system_path;
  if (std::optional<Outcome> none =
          RequireAreaFiles(system_area, edition, AreaFilesLook::kWhole, &system_path)) {
    return *none;
  }
  std::vector<std::string> found = AreaFilesFound(system_path);
  std::vector<std::string> entries;
  if (IoError e = ListEveryEntry(system_path, &entries); e.failed()) {
    return FailedAnswer(edition.program, FailureOf(Op::kAreaFileSearch, system_path, e));
  }
  std::vector<ListedFile> files = ListOrder(found, edition.catalogue);
  CheckResult result;
  result.areas = files.size();
  result.findings = NameFindings(entries, found, edition.catalogue);
  std::vector<std::pair<std::string, std::string>> area_dirs;
  for (const ListedFile& f : files) {
    // A file no area opens is said once among the names; no run reads it.
    if (!f.opened) continue;
    std::string host;
    CheckArea(system_path, f, &result.findings, &host);
    if (!host.empty()) area_dirs.emplace_back(f.area_text, host);
  }
  for (Finding& f : SharedDirectories(area_dirs)) result.findings.push_back(std::move(f));
  Outcome o;
  o.output = DrawCheck(result, {OutputIsTerminal(), OutputColumns()});
  o.output_checked = true;
  o.status = Problems(result) > 0 ? 1 : 0;
  return o;
}

}  // namespace zarn
