#include "platform/host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal.h"

namespace zarn {

bool OutputIsTerminal() { return isatty(1) == 1; }

int OutputColumns() {
  winsize ws{};
  if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

bool WriteOutput(std::string_view text) { return WriteAll(1, text); }

IoError CheckEnterable(const std::string& host_dir) {
  if (access(host_dir.c_str(), X_OK) != 0) {
    return FromErrno(IoStage::kChangeDirectory, errno, 5, host_dir);
  }
  return {};
}

}  // namespace zarn
