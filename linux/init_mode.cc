// --init: the files of shell/, built into the program (linux/shell_files.h is
// made from them when building), so that one line in a start-up file loads
// them wherever zarn is installed.
#include <string>

#include "linux/reports.h"
#include "linux/shell_files.h"
#include "linux/shell_modes.h"
#include "platform/escape.h"
#include "run/failure.h"

namespace zarn {

std::string_view InitText(std::string_view shell) {
  // Each shell gets the functions, then its completion where it has one.
  // The texts are constants, so joining them once per run costs nothing.
  static const std::string bash = std::string(kShellFunctionsSh) + std::string(kShellCompletionBash);
  static const std::string zsh = std::string(kShellFunctionsSh) + std::string(kShellCompletionZsh);
  static const std::string fish =
      std::string(kShellFunctionsFish) + std::string(kShellCompletionFish);
  if (shell == "bash") return bash;
  if (shell == "zsh") return zsh;
  if (shell == "ksh" || shell == "sh" || shell == "dash") return kShellFunctionsSh;
  if (shell == "fish") return fish;
  return {};
}

Outcome AnswerInit(std::string_view shell, const Edition& edition) {
  std::string_view text = InitText(shell);
  if (text.empty()) {
    return ReportedAnswer(edition.program, kStatusUsage,
                          "--init takes bash, zsh, ksh, sh (dash) or fish, not '" +
                              EscapeForLog(shell) + "'; see '" + std::string(edition.program) +
                              " --help'");
  }
  Outcome o;
  o.output = text;
  o.output_checked = true;
  return o;
}

}  // namespace zarn
