/*
 * Takes one run from the banner to its report and hands back an Outcome instead of ending the
 * process. Both entry points start the console and go through DialogueEnd into Dialogue, which
 * settles the area, turns the verdict into a status with a report or a failure, and changes to the
 * area when it is ready. The console's status is shared by these steps: it is looked at after the
 * banner, the prompt and the report, and a stopped console replaces the outcome built so far.
 * PutOutcome and EndRun come afterwards and work from the Outcome alone.
 */
#include "run/run.h"

#include <optional>
#include <string>
#include <utility>

#include "areas/verdict.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "run/failure.h"
#include "run/jump.h"
#include "run/verdict_end.h"
#include "select/prompt.h"

namespace zarn {
namespace {

constexpr std::string_view kAttribution = "a file area jumper for the sysop";

void WriteLine(std::string_view text) {
  PutText(text);
  NewLine();
}

void WriteUsage(const Arguments& args) {
  std::string self = ProgramPath(args);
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
void WriteReport(Report report, const AreaVerdict& v, const Arguments& args) {
  switch (report) {
    case Report::kNone:
      NewLine();
      return;
    case Report::kUsage:
      WriteUsage(args);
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
std::optional<Outcome> ConsoleStopped() {
  if (!ConsoleStatus().failed()) return std::nullopt;
  return ConsoleEnd(ConsoleStatus());
}

// Where the dialogue's area leads: the area given as the second
// parameter, or the one typed at the prompt. Nothing when the console
// stopped or the prompt failed: `*end` says how the run ends then.
std::optional<AreaVerdict> ChooseArea(const Parameters& p, const Edition& edition,
                                      std::optional<Outcome>* end) {
  // With "C:\BBS 7" the path is parameter 1 and the area parameter 2, so nothing is asked.
  // Parameters after the second are not looked at.
  if (p.Count() >= 2) return ResolveGivenArea(p.At(1), p.WasCut(1), p.At(2), p.WasCut(2));
  AreaVerdict found = LookForAreaFiles(p.At(1), p.WasCut(1), AreaFilesLook::kUntilFirst);
  // A board that is not ready ends the choice before any prompt. The verdict goes back as a value
  // with `*end` still empty, and Dialogue turns it into a report or a failure through EndOf.
  if (found.verdict != Verdict::kReady) return found;
  std::string typed;
  IoError e = PromptForArea(edition.catalogue, found.system_path, &typed);
  // Must come before the look at `e`: a stopped console comes back from the prompt as an IoError
  // that has not failed, with `typed` still empty, and would otherwise go on to ResolveArea as an
  // answer.
  if ((*end = ConsoleStopped())) return std::nullopt;
  if (e.failed()) {
    *end = FailedRun(FailureOf(FileOp(FileRole::kAreaFile, e.stage), e.name, e));
    return std::nullopt;
  }
  return ResolveArea(found, typed, false);
}

Outcome Dialogue(const Arguments& args, const Edition& edition, bool usage_asked) {
  NewLine();
  PutText(" Zarn!   Version ");
  PutText(edition.version);
  PutText("    -0-0-    ");
  WriteLine(kAttribution);
  NewLine();
  if (std::optional<Outcome> end = ConsoleStopped()) return *end;

  Outcome o;
  o.dialogue = true;
  const Parameters parameters(args);
  if (usage_asked) {
    o.report = Report::kUsage;
  } else if (parameters.Count() == 0) {
    o.report = Report::kUsage;
    // The same text as for a user who asked for it, but with a status of its own; the branch above
    // leaves the status alone.
    o.status = kStatusUsage;
  } else {
    std::optional<Outcome> end;
    std::optional<AreaVerdict> area = ChooseArea(parameters, edition, &end);
    // ChooseArea fills `end` on both paths that return no area, and this dereference depends on
    // that.
    if (!area) return *end;
    VerdictEnd verdict_end = EndOf(*area);
    if (verdict_end.failure) return FailedRun(*verdict_end.failure);
    o.report = verdict_end.report;
    o.status = verdict_end.status;
    // The area is moved out here, so from now on it may only be read through `o.area`.
    o.area = std::move(*area);
    if (o.area.verdict == Verdict::kReady) {
      if (std::optional<Outcome> jump_end = ChangeToArea(o.area)) return *jump_end;
    }
  }
  WriteReport(o.report, o.area, args);
  if (std::optional<Outcome> end = ConsoleStopped()) return *end;
  return o;
}

// The dialogue's end, unless memory ran out on the way: then whatever
// stopped it (the console, a lookup or search that stopped, a failure or
// a report that came of one) was that.
Outcome DialogueEnd(const Arguments& args, const Edition& edition, bool usage_asked) {
  Outcome o = Dialogue(args, edition, usage_asked);
  // Asked only once the dialogue is over, so a shortage at any point in it counts.
  return MemoryRanOut() ? OutOfMemoryEnd() : o;
}

}  // namespace

Outcome RunToEnd(const Arguments& args, const Edition& edition) {
  StartConsole();
  return DialogueEnd(args, edition, false);
}

Outcome RunToUsage(const Arguments& args, const Edition& edition) {
  StartConsole();
  return DialogueEnd(args, edition, true);
}

bool PutOutcome(const Outcome& outcome) {
  if (outcome.dialogue) FlushScreen();
  // An empty output is not written and counts as success. A failed write makes the result false
  // only when `output_checked` is set.
  return outcome.output.empty() || WriteOutput(outcome.output) || !outcome.output_checked;
}

int EndRun(const Outcome& outcome) {
  return PutOutcome(outcome) ? outcome.status : kStatusNotRecorded;
}

}  // namespace zarn
