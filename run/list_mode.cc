// --list: every AreaFile of the system directory, one line each.
#include <string>
#include <vector>

#include "platform/escape.h"
#include "platform/text.h"
#include "run/modes.h"

namespace zarn {

Outcome AnswerList(std::string_view system_area, const Edition& edition) {
  std::string system_path;
  if (std::optional<Outcome> none =
          RequireAreaFiles(system_area, edition, AreaFilesLook::kWhole, &system_path)) {
    return *none;
  }
  Outcome o;
  for (const ListedFile& f : ListOrder(AreaFilesFound(system_path), edition.catalogue)) {
    std::string area_file = system_path;
    std::string area_path, host, description;
    // An AreaFile that cannot be read still has its line: the area exists,
    // and --check says what is wrong with it.
    if (AppendText(area_file, f.name)) {
      LocatedArea area = LocateAreaFile(area_file);
      if (area.fault != AreaFault::kUnreadable) area_path = area.area_path;
      if (area.fault == AreaFault::kNone) {
        AreaHost dir = HostOfArea(area);
        host = dir.host;
        if (!host.empty() && ReadAreaDescription(dir.dos, &description).failed()) {
          description.clear();
        }
      }
    }
    o.output += BoardField(f.area_text) + '\t' + BoardField(AreaPathWithoutFiller(area_path)) +
                '\t' + HostField(host) + '\t' + BoardField(description) + '\n';
  }
  o.output_checked = true;
  return o;
}

}  // namespace zarn
