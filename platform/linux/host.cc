// The seam's Linux side: what the host has beside the DOS services.
#include "platform/linux/host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/dir_read.h"
#include "platform/linux/drive_table.h"
#include "platform/linux/errors.h"
#include "platform/linux/io.h"
#include "platform/linux/resolve.h"
#include "platform/linux/signals.h"
#include "platform/linux/terminal.h"

namespace zarn {

void StartHost() { StartDrives(); }

void WriteReason(std::string_view line) {
  std::string text(line);
  text += '\n';
  // Sent as one string, so the line and its end go out in a single WriteAll call.
  WriteAll(2, text);
}

void EndBySignal(bool hang_up) {
  int sig = hang_up ? SIGHUP : EndingSignal();
  // 0 means no signal came, so control returns to the caller.
  if (sig != 0) TakeAsDefault(sig);
}

bool OutputIsTerminal() { return isatty(1) == 1; }

int OutputColumns() {
  winsize ws{};
  // A terminal can answer the call and still report 0 columns, which also falls back to 80.
  if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

IoError CheckEnterable(const std::string& host_dir) {
  // On a directory, X_OK asks for search permission, which chdir needs; a missing one yields code
  // 2, a refused one 5.
  if (access(host_dir.c_str(), X_OK) != 0) {
    return FromErrno(IoStage::kChangeDirectory, errno, 5, host_dir);
  }
  return {};
}

IoError ListEveryEntry(std::string_view dir, std::vector<std::string>* names) {
  names->clear();
  Resolved r = Resolve(RunDrives(), dir, Leaf::kDirectory);
  if (r.code != 0) return Named(IoFailure(IoStage::kOpen, r.code, r.host_path, r.reason), dir);
  IoError e = ReadEntries(r.host_path, kReadALot, [&](std::string_view name, unsigned char) {
    names->emplace_back(name);
    return true;
  });
  if (e.failed()) return Named(e, dir);
  // Sorts by byte value, so "B" comes before "a". After a failed read this is not reached, and
  // `names` keeps the entries gathered so far, unsorted.
  std::sort(names->begin(), names->end());
  return {};
}

}  // namespace zarn
