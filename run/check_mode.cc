// --check, the board doctor: reads every AreaFile and says what no run
// could use. It only reads; it never changes directory either, so each
// area is judged from where the run started, as a jump would be.
#include <string>
#include <utility>
#include <vector>

#include "areas/area_file.h"
#include "areas/board_check.h"
#include "platform/drives.h"
#include "platform/host.h"
#include "platform/text.h"
#include "run/failure.h"
#include "run/modes.h"
#include "run/options.h"

namespace zarn {
namespace {

// What goes in a finding's words: board bytes as their glyphs, control
// bytes as \xNN.
std::string Shown(std::string_view bytes) { return ListField(bytes, true); }

// The host's name: control bytes as \xNN, the rest as it is.
std::string HostShown(std::string_view path) { return EscapeForLog(path); }

// Checks one AreaFile, adding what it finds; sets `*host` to the area's
// host directory when it has one.
void CheckArea(const std::string& system_path, const ListedFile& f, std::vector<Finding>* out,
               std::string* host) {
  auto problem = [&](std::string text) { out->push_back({f.area_text, false, std::move(text)}); };
  std::string name = system_path;
  if (!AppendText(name, f.name)) {
    problem(f.name + ": the name is longer than 255 characters");
    return;
  }
  if (IoError e = ReadAreaRecord(name); e.failed()) {
    problem(f.name + (e.code == 100 ? " is too short: " : " can't be read: ") +
            HostShown(e.reason));
    return;
  }
  std::string area_path = AreaPathText();
  std::string written(AreaPathWithoutFiller(area_path));
  AreaDirectory dir = ResolveArea(area_path);
  if (dir.host.empty()) {
    std::string where = "area path \"" + Shown(written) + "\": ";
    if (dir.code == 15) {
      problem(where + HostShown(dir.problem));
    } else if (dir.code == 3 && !dir.dos.empty()) {
      problem(where + "the area directory is missing: " + HostShown(dir.problem));
    } else {
      problem(where + dir.problem);
    }
    return;
  }
  if (IoError e = CheckEnterable(dir.host); e.failed()) {
    problem("area directory " + HostShown(dir.host) + " can't be entered: " + HostShown(e.reason));
    return;
  }
  *host = dir.host;
  if (dir.dos.size() > 2) {
    Resolved r = Resolve(RunDrives(), dir.dos, Leaf::kDirectory);
    std::string note = CaseOnlyNote(std::string_view(dir.dos).substr(2), r.dir);
    if (!note.empty()) out->push_back({f.area_text, true, Shown(note)});
  }
  std::string description;
  if (IoError e = ReadDescriptionIn(dir.dos, &description); e.failed()) {
    if (e.code == 2) {
      problem("no dir.bbs in " + HostShown(dir.host) + ": the area has no description");
    } else {
      problem("dir.bbs in " + HostShown(dir.host) + " can't be read: " + HostShown(e.reason));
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

}  // namespace

void RunCheckMode(std::string_view system_area, const Edition& edition) {
  std::string system_path = RequireAreaFiles(system_area);
  std::vector<std::string> found = AreaFilesFound(system_path + "SYSTEM*.BBS");
  std::vector<std::string> entries;
  if (IoError e = ListEveryEntry(system_path, &entries); e.failed()) {
    FailAnswer(Op::kAreaFileOpen, system_path, e);
  }
  std::vector<ListedFile> files = ListOrder(found, edition.catalogue);
  std::vector<Finding> findings = NameFindings(entries, found, edition.catalogue);
  std::vector<std::pair<std::string, std::string>> area_dirs;
  for (const ListedFile& f : files) {
    std::string host;
    CheckArea(system_path, f, &findings, &host);
    if (!host.empty()) area_dirs.emplace_back(f.area_text, host);
  }
  for (Finding& f : SharedDirectories(area_dirs)) {
    f.text = HostShown(f.text);
    findings.push_back(std::move(f));
  }

  int problems = 0, notes = 0;
  for (const Finding& f : findings) (f.note ? notes : problems)++;
  std::string summary = std::to_string(files.size()) + (files.size() == 1 ? " area" : " areas") +
                        " checked, " + std::to_string(problems) +
                        (problems == 1 ? " problem, " : " problems, ") + std::to_string(notes) +
                        (notes == 1 ? " note" : " notes") + "\n";
  std::string out;
  if (OutputIsTerminal()) {
    // A table for the eye: area, kind, and the words wrapped beside them.
    std::size_t columns = static_cast<std::size_t>(std::max(OutputColumns(), 40));
    std::size_t text_width = columns - 16;
    if (!findings.empty()) {
      out += "Area  Kind     What\n";
      out += "----  -------  " + std::string(text_width, '-') + "\n";
    }
    for (const Finding& f : findings) {
      std::vector<std::string> lines = Wrap(f.text, text_width);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        out += i == 0 ? Padded(Shown(f.area), 4) + "  " + Padded(f.note ? "note" : "problem", 7)
                      : std::string(13, ' ');
        out += "  " + lines[i] + "\n";
      }
    }
    if (!findings.empty()) out += "\n";
  } else {
    for (const Finding& f : findings) {
      out += Shown(f.area) + (f.note ? ": note: " : ": ") + f.text + "\n";
    }
  }
  out += summary;
  if (!WriteOutput(out)) {
    Explain("could not write to standard output");
    EndAnswer(kStatusNotRecorded);
  }
  EndAnswer(problems > 0 ? 1 : 0);
}

}  // namespace zarn
