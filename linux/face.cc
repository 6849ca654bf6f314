#include "linux/face.h"

#include <string>

#include "linux/answer.h"
#include "linux/reports.h"
#include "linux/shell_record.h"
#include "platform/linux/host.h"
#include "platform/memory.h"
#include "run/failure.h"
#include "run/run.h"

namespace zarn {

Outcome AnswerOrRun(const Arguments& args, const Edition& edition) {
  // The options answer without the dialogue: no banner, no terminal.
  Asked asked = AnswerOptions(args.words, edition);
  if (asked.answer) {
    if (!MemoryRanOut()) return *asked.answer;
    // Whatever the answer became once memory ran out, it is not the answer.
    Outcome o = OutOfMemoryEnd();
    o.dialogue = false;
    o.reason = ReasonOf(edition.program, o);
    return o;
  }
  Arguments dialogue = args;
  dialogue.words.erase(dialogue.words.begin(), dialogue.words.begin() + asked.skipped);
  RememberStartDirectory();
  StartHost();
  Outcome o = RunToEnd(dialogue, edition);
  o.reason = ReasonOf(edition.program, o);
  return o;
}

int EndOnLinux(const Outcome& outcome, const Edition& edition) {
  int status = outcome.status;
  if (!PutOutcome(outcome)) {
    WriteReason(ReasonLine(edition.program, "could not write to standard output"));
    return kStatusNotRecorded;
  }
  if (!outcome.reason.empty()) WriteReason(outcome.reason);
  if (!outcome.dialogue) return status;
  // Nothing below may wait with the terminal still in the run's mode.
  RestoreTerminal();
  // Memory ran out: the shell's directory stays as it was.
  if (outcome.console_end == IoStage::kOutOfMemory) return status;
  bool hang_up = outcome.console_end == IoStage::kHangUp;
  if (hang_up || outcome.console_end == IoStage::kEnded) {
    // The shell's directory stays as it was: the run did not end its way.
    EndBySignal(hang_up);
    return status;
  }
  // A signal that came after the console's last look still ends the run,
  // the shell's directory left as it was (as when it came while writing
  // the report to a file too large for the limit).
  EndBySignal(/*hang_up=*/false);
  status = RecordForTheShell(edition.program, status);
  EndBySignal(/*hang_up=*/false);
  return status;
}

int RunOnLinux(const Arguments& args, const Edition& edition) {
  return EndOnLinux(AnswerOrRun(args, edition), edition);
}

}  // namespace zarn
