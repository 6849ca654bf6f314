/*
 * Announces the jump, changes directory, then shows the area's description. The order matters,
 * because "dir.bbs" is given without a path and looked up after the change. A failed change,
 * search or read returns its Outcome at once.
 */
#include "run/jump.h"

#include "areas/area_file.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/search.h"
#include "run/failure.h"

namespace zarn {

std::optional<Outcome> ChangeToArea(const AreaVerdict& area) {
  PutText(" Jumping to Area No. ");
  PutText(ShownArea(area.area_text));
  PutText(" in ");
  PutText(area.directory);
  PutText(" !");
  NewLine();
  // Nothing moves unless the user has seen where to.
  if (ConsoleStatus().failed()) return ConsoleEnd(ConsoleStatus());
  if (IoError e = ChangeDirectory(area.directory); e.failed()) {
    return FailedRun(FailureOf(DirectoryOp(e.stage), area.directory, e));
  }
  IoError why;
  int status = SearchFirst("dir.bbs", &why);
  if (SearchFailed(status)) {
    return FailedRun(FailureOf(Op::kDescriptionSearch, "dir.bbs", why));
  }
  // An area without "dir.bbs" still counts as jumped to; a search that failed has already returned
  // above.
  if (status != kSearchFound) return std::nullopt;
  std::string description;
  if (IoError e = ReadAreaDescription("", &description); e.failed()) {
    return FailedRun(FailureOf(FileOp(FileRole::kDescription, e.stage), "dir.bbs", e));
  }
  PutText(" - ");
  PutText(description);
  NewLine();
  NewLine();
  return std::nullopt;
}

}  // namespace zarn
