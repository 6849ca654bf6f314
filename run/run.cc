#include "run/run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "areas/area_file.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/escape.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/search.h"
#include "run/answer.h"
#include "run/failure.h"
#include "run/jump.h"
#include "run/reports.h"
#include "run/shell_record.h"
#include "select/prompt.h"

namespace zarn {
namespace {

enum class RunState {
  kProceed = 0,
  kNeedParameters = 1,
  kAreaFileMissing = 2,
  kAreaNotHooked = 3,
  kNoAreaFiles = 4,
};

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

// The screen's report of `state`. Returns the exit status.
int WriteReport(RunState state, std::string_view system_path, std::string_view area_file_name,
                std::string_view area_text) {
  switch (state) {
    case RunState::kProceed:
      NewLine();
      return 0;
    case RunState::kNeedParameters:
      WriteUsage();
      return kStatusUsage;
    case RunState::kAreaFileMissing:
      PutText(" Could not find ");
      PutText(area_file_name);
      WriteLine(" Boss!");
      NewLine();
      return kStatusNoAreaFile;
    case RunState::kAreaNotHooked:
      PutText(" Don't think you've got File Area ");
      PutText(area_text);
      WriteLine(" hooked up Boss!");
      NewLine();
      return kStatusNotHooked;
    case RunState::kNoAreaFiles:
      PutText(" No SYSTEM??.BBS files in ");
      PutText(system_path);
      WriteLine(" Boss!");
      NewLine();
      return kStatusNoAreaFile;
  }
  return 0;
}

// Whether the AreaFile of the area given as the second parameter is in
// the system directory, as a search for the AreaFiles would see it.
bool GivenAreaFileIsThere(std::string_view system_path) {
  if (ArgumentCount() < 2) return false;
  std::string area_text = Argument(2);
  if (area_text == "0") area_text.clear();
  std::string name;
  return FindAreaFile(system_path, ArgumentWasCut(2), area_text, &name);
}

// The console's end, once it has stopped.
std::optional<Outcome> ConsoleStopped(std::string_view program) {
  if (!ConsoleStatus().failed()) return std::nullopt;
  return ConsoleEnd(program, ConsoleStatus());
}

Outcome Dialogue(const Edition& edition) {
  const std::string_view program = edition.program;
  RunState state = RunState::kProceed;
  // Why a report was written, for its line on standard error.
  std::string reason;

  NewLine();
  PutText(" Zarn!   Version ");
  PutText(edition.version);
  PutText("    -0-0-    ");
  WriteLine(kAttribution);
  NewLine();
  if (std::optional<Outcome> end = ConsoleStopped(program)) return *end;

  if (ArgumentCount() == 0) {
    state = RunState::kNeedParameters;
    reason = UsageReason(program);
  }

  std::string system_path;
  bool system_path_cut = false;
  if (state == RunState::kProceed) {
    system_path = SystemPathFrom(Argument(1), &system_path_cut);
    system_path_cut |= ArgumentWasCut(1);
    bool pattern_cut = false;
    std::string pattern = AreaFilePatternIn(system_path, &pattern_cut);
    IoError why = IoFailure(IoStage::kNone, kSearchNoMoreFiles, "",
                            "the name is longer than 255 characters");
    // Only whether there is one counts here, so a jump costs the same
    // however much else the directory holds: the AreaFile of an area given
    // on the command line is one when it is there, found by a lookup, and
    // else the search stops at the first.
    int status = system_path_cut || pattern_cut ? kSearchNoMoreFiles
                 : GivenAreaFileIsThere(system_path) ? kSearchFound
                                                     : SearchAny(pattern, &why);
    if (SearchFailed(status)) {
      // The host could not look: nothing is known of the board.
      return FailedRun(program, FailureOf(Op::kAreaFileSearch, pattern, why));
    }
    if (status != kSearchFound) {
      state = RunState::kNoAreaFiles;
      reason = NoAreaFilesReason(system_path, why);
    }
  }

  std::string area_text;
  LocatedArea area;
  if (state == RunState::kProceed) {
    if (ArgumentCount() == 1) {
      IoError e = PromptForArea(edition.catalogue, system_path, &area_text);
      if (std::optional<Outcome> end = ConsoleStopped(program)) return *end;
      if (e.failed()) {
        return FailedRun(program, FailureOf(FileOp(FileRole::kAreaFile, e.stage), e.name, e));
      }
    } else {
      area_text = Argument(2);
    }
    if (area_text == "0") area_text.clear();
    area = LocateArea(system_path, system_path_cut, area_text);
    switch (area.fault) {
      case AreaFault::kNone:
        break;
      case AreaFault::kNoAreaFile:
        state = RunState::kAreaFileMissing;
        reason = MissingAreaReason(area.area_file, area.error, AreaTextsFound(system_path));
        break;
      case AreaFault::kUnreadable:
      case AreaFault::kSearchFailed:
        return FailedRun(program, FailureOf(FileOp(FileRole::kAreaFile, area.error.stage),
                                            area.area_file, area.error));
      case AreaFault::kNoDrive:
        state = RunState::kAreaNotHooked;
        reason = NotHookedReason(area_text, area.area_file, area.area_path);
        break;
      case AreaFault::kNoDirectory:
        // "C:" or "C:FILES" and filler: no directory to go to. Going
        // nowhere while saying nothing would pass for a jump.
        return FailedRun(program,
                         FailureOf(Op::kAreaDirectory, area.area_path,
                                   IoFailure(IoStage::kChangeDirectory, 3, "",
                                             "the area path holds no backslash")));
    }
  }

  if (state == RunState::kProceed) {
    if (std::optional<Outcome> end = ChangeToArea(program, area, area_text)) return *end;
  }

  Outcome o;
  o.status = WriteReport(state, system_path, area.area_file, area_text);
  if (std::optional<Outcome> end = ConsoleStopped(program)) return *end;
  if (!reason.empty()) o.reason = ReasonLine(program, reason);
  o.dialogue = true;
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
  WatchForOutOfMemory(edition.program);
  return EndRun(RunToEnd(argc, argv, edition), edition);
}

}  // namespace zarn
