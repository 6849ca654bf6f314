// Running the options, once the arguments are read.
#include "linux/answer.h"

#include "linux/modes.h"
#include "linux/options.h"
#include "linux/reports.h"
#include "linux/shell_modes.h"
#include "platform/console.h"
#include "platform/linux/host.h"
#include "run/failure.h"

namespace zarn {
namespace {

// --help and --version: an answer like any other, so one that cannot be
// written fails as every other option's does.
Outcome Text(std::string text) {
  Outcome o;
  o.output = std::move(text);
  o.output_checked = true;
  return o;
}

}  // namespace

// Turns the parsed mode into an answer, or into none, which AnswerOrRun takes as the dialogue. The
// operands are indexed without a size check because ParseOptions sets a mode only after it has
// counted them.
Asked AnswerOptions(const std::vector<std::string>& args, const Edition& edition) {
  Options options = ParseOptions(std::vector<std::string_view>(args.begin(), args.end()));
  Asked asked;
  switch (options.mode) {
    case Mode::kDialogue:
      // AnswerOrRun erases this many leading words, so "-- C:\BBS 7" reaches the dialogue as
      // "C:\BBS 7".
      asked.skipped = options.end_marker ? 1 : 0;
      return asked;
    case Mode::kHelp:
      asked.answer = Text(HelpText(edition));
      return asked;
    case Mode::kVersion:
      asked.answer = Text(VersionLine(edition));
      return asked;
    case Mode::kPath:
      // Called only in the modes that look at directories; help, version and --init answer from
      // built-in text, and AnswerOrRun makes this call itself for the dialogue.
      StartHost();
      asked.answer = AnswerPath(options.operands[0], options.operands[1], edition);
      return asked;
    case Mode::kList:
      StartHost();
      asked.answer = AnswerList(options.operands[0], edition);
      return asked;
    case Mode::kCheck:
      StartHost();
      asked.answer = AnswerCheck(options.operands[0], edition);
      return asked;
    case Mode::kInit:
      asked.answer = AnswerInit(options.operands[0], edition);
      return asked;
    case Mode::kDirs:
      StartHost();
      asked.answer = AnswerDirs(options.operands[0], edition);
      return asked;
    case Mode::kUsageError:
      asked.answer =
          ReportedAnswer(edition.program, kStatusUsage,
                         options.error + "; see '" + std::string(edition.program) + " --help'");
      return asked;
  }
  // Reached only by a mode outside the cases above, and then it means the dialogue.
  return asked;
}

}  // namespace zarn
