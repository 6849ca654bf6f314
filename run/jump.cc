#include "run/jump.h"

#include "areas/area_file.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/search.h"
#include "run/failure.h"

namespace zarn {

std::optional<std::string> ResolveAreaDirectory(std::string_view area_path) {
  std::size_t last = area_path.rfind('\\');
  if (last == std::string_view::npos) return std::nullopt;
  return std::string(area_path.substr(0, last));
}

void ChangeToArea(std::string_view area_path, std::string_view area_text) {
  std::optional<std::string> directory = ResolveAreaDirectory(area_path);
  if (!directory) {
    // "C:" or "C:FILES" and filler: no directory to go to. Going nowhere
    // while saying nothing would pass for a jump, so the run ends here.
    FailIo(Op::kAreaDirectory, area_path,
           Failed(IoStage::kChangeDirectory, 3, "", "the area path holds no backslash"));
  }
  PutText(" Jumping to Area No. ");
  PutText(area_text.empty() ? "0" : area_text);
  PutText(" in ");
  PutText(*directory);
  PutText(" !");
  NewLine();
  if (IoError e = ChangeDirectory(*directory); e.failed()) {
    FailIo(DirectoryOp(e.stage), *directory, e);
  }
  if (SearchFirst("dir.bbs") != kSearchFound) return;
  std::string description;
  if (IoError e = ReadAreaDescription(&description); e.failed()) {
    FailIo(FileOp(FileRole::kDescription, e.stage), "dir.bbs", e);
  }
  PutText(" - ");
  PutText(description);
  NewLine();
  NewLine();
}

}  // namespace zarn
