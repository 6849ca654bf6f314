#include "linux/shell_record.h"

#include <string>

#include "linux/reports.h"
#include "platform/escape.h"
#include "platform/linux/host.h"
#include "run/failure.h"

namespace zarn {
namespace {

// The line that loads the shell functions, for the shell the user logs in
// with, and the file it goes in.
std::string SetupAdvice() {
  std::string shell = LoginShellName();
  std::string rc;
  if (shell == "bash") rc = "~/.bashrc";
  if (shell == "zsh") rc = "~/.zshrc";
  if (shell == "ksh" || shell == "ksh93" || shell == "mksh") rc = "~/.kshrc";
  if (shell == "fish") {
    return "add to ~/.config/fish/config.fish: zarn --init fish | source";
  }
  if (rc.empty()) return "'zarn --help' gives the line that loads them";
  if (shell != "bash" && shell != "zsh") shell = "ksh";
  return "add to " + rc + ": eval \"$(zarn --init " + shell + ")\"";
}

void Record(std::string_view program, const IoError& e, std::string_view variable,
            int* status) {
  if (!e.failed()) return;
  WriteReason(ReasonLine(program, "could not record the new directory in " +
                                      std::string(variable) + " (" + EscapeForLog(e.host_path) +
                                      "): " + EscapeForLog(e.reason)));
  if (*status == 0) *status = kStatusNotRecorded;
}

}  // namespace

int RecordForTheShell(std::string_view program, int status) {
  Record(program, RecordLastingDescriptor(), "ZARN_CWD_FD", &status);
  Record(program, RecordLastingDirectory(), "ZARN_CWD_FILE", &status);
  // Only a jump ends with 0. Without the shell functions it changed this
  // process's directory alone, which would pass for a jump unnoticed.
  if (status == 0 && !ShellFollowsJump()) {
    WriteReason(ReasonLine(program, "the shell does not follow without the shell functions; " +
                                        SetupAdvice()));
  }
  return status;
}

}  // namespace zarn
