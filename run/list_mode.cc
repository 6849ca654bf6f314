// --list: every AreaFile of the system directory, one line each.
#include <string>
#include <vector>

#include "areas/area_file.h"
#include "areas/board_check.h"
#include "platform/host.h"
#include "platform/text.h"
#include "run/failure.h"
#include "run/modes.h"
#include "run/options.h"

namespace zarn {

void RunListMode(std::string_view system_area, const Edition& edition) {
  std::string system_path = RequireAreaFiles(system_area);
  std::vector<std::string> found = AreaFilesFound(system_path + "SYSTEM*.BBS");
  std::string out;
  for (const ListedFile& f : ListOrder(found, edition.catalogue)) {
    std::string name = system_path;
    std::string area_path, host, description;
    // An AreaFile that cannot be read still has its line: the area exists,
    // and --check says what is wrong with it.
    if (AppendText(name, f.name) && !ReadAreaRecord(name).failed()) {
      area_path = AreaPathText();
      AreaDirectory dir = ResolveArea(area_path);
      host = dir.host;
      if (!host.empty() && ReadDescriptionIn(dir.dos, &description).failed()) description.clear();
    }
    out += ListField(f.area_text, true) + '\t' +
           ListField(AreaPathWithoutFiller(area_path), true) + '\t' + ListField(host, false) +
           '\t' + ListField(description, true) + '\n';
  }
  if (!WriteOutput(out)) {
    Explain("could not write to standard output");
    EndAnswer(kStatusNotRecorded);
  }
  EndAnswer(0);
}

}  // namespace zarn
