// --dirs: completion of a DOS path as the first parameter. The program
// answers, so the shells hold no copy of the drive map or of the rules by
// which a DOS name finds its host directory.
#include <string>
#include <vector>

#include "linux/reports.h"
#include "linux/shell_modes.h"
#include "platform/directory.h"
#include "platform/escape.h"
#include "platform/letters.h"
#include "platform/linux/host.h"
#include "run/failure.h"

namespace zarn {

Outcome AnswerDirs(std::string_view typed, const Edition& edition) {
  char letter = typed.empty() ? '\0' : UpperAscii(typed[0]);
  if (typed.size() < 2 || typed[1] != ':' || letter < 'A' || letter > 'Z') {
    return ReportedAnswer(edition.program, kStatusUsage,
                          "--dirs takes a DOS path that starts with a drive, such as C:\\B, not '" +
                              EscapeForLog(typed) + "'");
  }
  // What stands before the last separator is kept as typed; with none, the
  // names are those of the drive's root, as a first parameter means them.
  std::size_t cut = typed.find_last_of("\\/");
  std::string head = cut == std::string_view::npos ? std::string(typed.substr(0, 2)) + "\\"
                                                   : std::string(typed.substr(0, cut + 1));
  std::string_view part = cut == std::string_view::npos ? typed.substr(2) : typed.substr(cut + 1);
  std::string dir = head.size() == 3 ? head : head.substr(0, head.size() - 1);
  std::vector<std::string> names;
  if (IoError e = ListEveryEntry(dir, &names); e.failed()) {
    return ReportedAnswer(edition.program, e.code,
                          "no directories in " + EscapeForLog(dir) + ": " + EscapeForLog(e.reason) +
                              (e.host_path.empty() ? "" : " (" + EscapeForLog(e.host_path) + ")"));
  }
  std::string want = UpperAscii(part);
  std::string out;
  for (const std::string& name : names) {
    if (UpperAscii(name).compare(0, want.size(), want) != 0) continue;
    // A name that must be escaped to be shown, or that holds the DOS
    // separator, cannot be typed back as it is printed: it is left out.
    if (name.find('\\') != std::string::npos || EscapeForLog(name) != name) continue;
    std::string path = head + name;
    std::string where;
    if (ResolveDirectory(path, &where).failed()) continue;
    out += path + "\\\n";
  }
  Outcome o;
  o.output = std::move(out);
  o.output_checked = true;
  return o;
}

}  // namespace zarn
