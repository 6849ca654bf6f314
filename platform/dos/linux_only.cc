// What only the Linux edition has, reduced to nothing on DOS: no options
// (a DOS path never begins with "-" and the dialogue is all there is), no
// drive map (DOS has real drives), no terminal to restore, no file to record
// the directory in (DOS keeps the current drive and directory itself), and
// no lines on standard error, which DOS would show on the screen.
#include "dos/runtime/dos.h"
#include "platform/drives.h"
#include "platform/lasting.h"
#include "platform/terminal.h"
#include "run/options.h"

namespace zarn {

Options ParseOptions(const std::vector<std::string_view>&) { return {}; }
void RunOption(const Options&, const Edition&) {}

void RememberStartDirectory() {}
void StartDrives() {}
IoError RecordLastingDirectory() { return {}; }
void RestoreTerminal() {}

// Standard output takes the failure report, with DOS's line end; standard
// error is left out.
bool WriteAll(int fd, std::string_view bytes) {
  if (fd != 1) return true;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view piece = bytes.substr(start, end - start);
    if (!piece.empty() && dos::WriteHandle(1, piece.data(), piece.size()) < 0) return false;
    if (end < bytes.size() && dos::WriteHandle(1, "\r\n", 2) < 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace zarn
