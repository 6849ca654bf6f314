#include "run/run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "areas/verdict.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/escape.h"
#include "platform/host.h"
#include "platform/search.h"
#include "run/answer.h"
#include "run/failure.h"
#include "run/jump.h"
#include "run/reports.h"
#include "run/shell_record.h"
#include "run/verdict_end.h"
#include "select/prompt.h"

namespace zarn {
namespace {

constexpr std::string_view kAttribution = "a file area jumper for the sysop";

void WriteLine(std::string_view text) {
  PutText(text);
  NewLine();
}

void WriteUsage() {
  std::string self = Argument(0);
  PutText(" ");
  PutText(self);
  WriteLine(" needs more parameters Boss!");
  NewLine();
  WriteLine(" Correct syntax is :- ");
  NewLine();
  PutText("             ");
  PutText(self);
  WriteLine("  system_area  [area_number]");
  NewLine();
  WriteLine("  - 'system_area' is the FULL path to where your SYSTEM??.BBS files live");
  WriteLine("  - 'area_number' is the File Area Number you want to jump to ");
  NewLine();
  WriteLine(" Area Number parameter is optional - if omitted, you will be prompted ");
  WriteLine("  for one. If still none is given, then a list of destinations is displayed.");
  NewLine();
  WriteLine(" Try running it from a batch file so you don't have to keep putting in ");
  WriteLine("  the system_area parameter!");
  NewLine();
}

// The screen's report `report`.
void WriteReport(Report report, const AreaVerdict& v) {
  switch (report) {
    case Report::kNone:
      NewLine();
      return;
    case Report::kUsage:
      WriteUsage();
      return;
    case Report::kAreaFileMissing:
      PutText(" Could not find ");
      PutText(v.area_file);
      WriteLine(" Boss!");
      NewLine();
      return;
    case Report::kNotHooked:
      PutText(" Don't think you've got File Area ");
      PutText(v.area_text);
      WriteLine(" hooked up Boss!");
      NewLine();
      return;
    case Report::kNoAreaFiles:
      PutText(" No SYSTEM??.BBS files in ");
      PutText(v.system_path);
      WriteLine(" Boss!");
      NewLine();
      return;
  }
}

// The console's end, once it has stopped.
std::optional<Outcome> ConsoleStopped(std::string_view program) {
  if (!ConsoleStatus().failed()) return std::nullopt;
  return ConsoleEnd(program, ConsoleStatus());
}

// Where the dialogue's area leads: the area given as the second
// parameter, or the one typed at the prompt. Nothing when the console
// stopped or the prompt failed: `*end` says how the run ends then.
std::optional<AreaVerdict> ChooseArea(const Edition& edition, std::optional<Outcome>* end) {
  if (ArgumentCount() >= 2) {
    return ResolveGivenArea(Argument(1), ArgumentWasCut(1), Argument(2), ArgumentWasCut(2));
  }
  AreaVerdict found =
      LookForAreaFiles(Argument(1), ArgumentWasCut(1), AreaFilesLook::kUntilFirst);
  if (found.verdict != Verdict::kReady) return found;
  std::string typed;
  IoError e = PromptForArea(edition.catalogue, found.system_path, &typed);
  if ((*end = ConsoleStopped(edition.program))) return std::nullopt;
  if (e.failed()) {
    *end = FailedRun(edition.program, FailureOf(FileOp(FileRole::kAreaFile, e.stage), e.name, e));
    return std::nullopt;
  }
  return ResolveArea(found, typed, false);
}

Outcome Dialogue(const Edition& edition) {
  const std::string_view program = edition.program;
  NewLine();
  PutText(" Zarn!   Version ");
  PutText(edition.version);
  PutText("    -0-0-    ");
  WriteLine(kAttribution);
  NewLine();
  if (std::optional<Outcome> end = ConsoleStopped(program)) return *end;

  Outcome o;
  o.dialogue = true;
  if (ArgumentCount() == 0) {
    o.report = Report::kUsage;
    o.status = kStatusUsage;
  } else {
    std::optional<Outcome> end;
    std::optional<AreaVerdict> area = ChooseArea(edition, &end);
    if (!area) return *end;
    VerdictEnd verdict_end = EndOf(*area);
    if (verdict_end.failure) return FailedRun(program, *verdict_end.failure);
    o.report = verdict_end.report;
    o.status = verdict_end.status;
    o.area = std::move(*area);
    if (o.area.verdict == Verdict::kReady) {
      if (std::optional<Outcome> jump_end = ChangeToArea(program, o.area)) return *jump_end;
    }
  }
  WriteReport(o.report, o.area);
  if (std::optional<Outcome> end = ConsoleStopped(program)) return *end;
  if (std::string why = ReasonOf(program, o.report, o.area); !why.empty()) {
    o.reason = ReasonLine(program, why);
  }
  return o;
}

}  // namespace

Outcome RunToEnd(int argc, char** argv, const Edition& edition) {
  // The options answer without the dialogue: no banner, no terminal.
  Asked asked =
      AnswerOptions(std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc), edition);
  if (asked.answer) return *asked.answer;
  for (int i = 0; i < asked.skipped && argc > 1; ++i) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  RememberStartDirectory();
  SetArguments(argc, argv);
  StartHost();
  StartConsole();
  return Dialogue(edition);
}

int EndRun(const Outcome& outcome, const Edition& edition) {
  int status = outcome.status;
  if (outcome.dialogue) FlushScreen();
  if (!outcome.output.empty() && !WriteOutput(outcome.output) && outcome.output_checked) {
    WriteReason(ReasonLine(edition.program, "could not write to standard output"));
    return kStatusNotRecorded;
  }
  if (!outcome.reason.empty()) WriteReason(outcome.reason);
  if (!outcome.dialogue) return status;
  // Nothing below may wait with the terminal still in the run's mode.
  RestoreTerminal();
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

int Run(int argc, char** argv, const Edition& edition) {
  return EndRun(RunToEnd(argc, argv, edition), edition);
}

}  // namespace zarn
