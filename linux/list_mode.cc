// --list: every AreaFile of the system directory, one line each.
#include <map>
#include <string>
#include <vector>

#include "linux/modes.h"
#include "linux/reports.h"
#include "platform/escape.h"
#include "platform/letters.h"
#include "platform/text.h"
#include "run/failure.h"

namespace zarn {

std::string ListLine(const ListedFile& f, std::string_view area_path, std::string_view host,
                     std::string_view description) {
  // The area as --path takes it back; none for a file no area opens.
  std::string area = f.opened ? EscapeForLog(f.area_text) : "";
  return area + '\t' + BoardField(AreaPathWithoutFiller(area_path)) + '\t' +
         EscapeForLog(host) + '\t' + BoardField(description) + '\n';
}

Outcome AnswerList(std::string_view system_area, const Edition& edition) {
  std::string system_path;
  if (std::optional<Outcome> none =
          RequireAreaFiles(system_area, edition, AreaFilesLook::kWhole, &system_path)) {
    return *none;
  }
  Outcome o;
  // The drives that cannot be selected, each with what to set and the
  // areas that lead there: the list is whole, but their lines are empty.
  std::map<char, std::pair<std::string, std::vector<std::string>>> unmapped;
  for (const ListedFile& f : ListOrder(AreaFilesFound(system_path), edition.catalogue)) {
    std::string area_file = system_path;
    std::string area_path, host, description;
    // An AreaFile that cannot be read still has its line: the area exists,
    // and --check says what is wrong with it.
    if (AppendText(area_file, f.name)) {
      LocatedArea area = LocateAreaFile(area_file);
      if (area.fault != AreaFault::kUnreadable) area_path = area.area_path;
      if (area.fault == AreaFault::kNone) {
        AreaHost dir = HostOfArea(area.directory);
        host = dir.host;
        if (dir.error.code == 15 && f.opened) {
          auto& [why, areas] = unmapped[UpperAscii(area_path[0])];
          why = dir.error.reason;
          areas.push_back(f.area_text);
        }
        if (!host.empty() && ReadAreaDescription(dir.dos, &description).failed()) {
          description.clear();
        }
      }
    }
    o.output += ListLine(f, area_path, host, description);
  }
  for (const auto& [letter, drive] : unmapped) {
    if (!o.reason.empty()) o.reason += '\n';
    o.reason += ReasonLine(edition.program, EscapeForLog(drive.first) + " (" +
                                                (drive.second.size() == 1 ? "area " : "areas ") +
                                                ShortList(drive.second) + ")");
  }
  o.output_checked = true;
  return o;
}

}  // namespace zarn
