#include "platform/host.h"

#include <dirent.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/drives.h"
#include "platform/terminal.h"

namespace zarn {

bool OutputIsTerminal() { return isatty(1) == 1; }

int OutputColumns() {
  winsize ws{};
  if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

bool WriteOutput(std::string_view text) { return WriteAll(1, text); }

IoError ListEveryEntry(std::string_view dir, std::vector<std::string>* names) {
  names->clear();
  Resolved r = Resolve(RunDrives(), dir, Leaf::kDirectory);
  if (r.code != 0) return Failed(IoStage::kOpen, r.code, r.host_path, r.reason);
  DIR* d;
  do {
    d = opendir(r.host_path.c_str());
  } while (d == nullptr && errno == EINTR);
  if (d == nullptr) return FromErrno(IoStage::kOpen, errno, 3, r.host_path);
  int err = 0;
  for (;;) {
    errno = 0;
    dirent* e = readdir(d);
    if (e == nullptr) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    std::string_view name = e->d_name;
    if (name != "." && name != "..") names->emplace_back(name);
  }
  closedir(d);
  if (err != 0) return FromErrno(IoStage::kRead, err, 3, r.host_path);
  std::sort(names->begin(), names->end());
  return {};
}

IoError CheckEnterable(const std::string& host_dir) {
  if (access(host_dir.c_str(), X_OK) != 0) {
    return FromErrno(IoStage::kChangeDirectory, errno, 5, host_dir);
  }
  return {};
}

}  // namespace zarn
