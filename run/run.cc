#include <algorithm>
#include <string>
#include <vector>

#include "areas/area_file.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/lasting.h"
#include "platform/search.h"
#include "platform/text.h"
#include "run/edition.h"
#include "run/failure.h"
#include "run/jump.h"
#include "run/options.h"
#include "run/reports.h"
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

// The screen's report of `state`, then its line on standard error. Returns
// the exit status.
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
// the system directory, as a search for "SYSTEM*.BBS" would see it.
bool GivenAreaFileIsThere(std::string_view system_path) {
  if (ArgumentCount() < 2) return false;
  std::string area_text = Argument(2);
  if (area_text == "0") area_text.clear();
  std::string name;
  return FindAreaFile(system_path, ArgumentWasCut(2), area_text, &name);
}

[[noreturn]] void OnConsoleFailure(const IoError& error) {
  FailIo(error.stage == IoStage::kRead ? Op::kKeyboardRead : Op::kConsoleWrite, "", error);
}

[[noreturn]] void OnBreak() { EndRun(255); }

}  // namespace

void Run(int argc, char** argv, const Edition& edition) {
  SetProgramName(edition.program);
  // The options answer without the dialogue: no banner, no terminal.
  Options options =
      ParseOptions(std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc));
  RunOption(options, edition);
  if (options.end_marker) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  RememberStartDirectory();
  SetArguments(argc, argv);
  StartDrives();
  StartConsole({OnConsoleFailure, OnBreak});
  RunState state = RunState::kProceed;
  // Why a report was written, for its line on standard error.
  std::string reason;

  NewLine();
  PutText(" Zarn!   Version ");
  PutText(edition.version);
  PutText("    -0-0-    ");
  WriteLine(kAttribution);
  NewLine();

  if (ArgumentCount() == 0) {
    state = RunState::kNeedParameters;
    reason = UsageReason(edition.program);
  }

  std::string system_path;
  bool system_path_cut = false;
  if (state == RunState::kProceed) {
    system_path = Argument(1);
    system_path_cut = ArgumentWasCut(1);
    if (system_path.empty() || system_path.back() != '\\') {
      system_path_cut |= !AppendText(system_path, "\\");
    }
  }

  // A name cut to fit is not the name given, so it finds nothing.
  std::string area_file_name;
  if (state == RunState::kProceed) {
    area_file_name = system_path;
    bool whole = AppendText(area_file_name, "SYSTEM*.BBS") && !system_path_cut;
    IoError why = Failed(IoStage::kNone, kSearchNoMoreFiles, "",
                         "the name is longer than 255 characters");
    // Only whether there is one counts here, so a jump costs the same
    // however much else the directory holds: the AreaFile of an area given
    // on the command line is one when it is there, found by a lookup, and
    // else the search stops at the first.
    if (!whole || (!GivenAreaFileIsThere(system_path) &&
                   SearchAny(area_file_name, &why) != kSearchFound)) {
      state = RunState::kNoAreaFiles;
      reason = NoAreaFilesReason(system_path, why);
    }
  }

  std::string area_text;
  if (state == RunState::kProceed) {
    std::string pattern = area_file_name;
    if (ArgumentCount() == 1) {
      if (IoError e = PromptForArea(edition.catalogue, system_path, area_file_name, &area_text);
          e.failed()) {
        FailIo(FileOp(FileRole::kAreaFile, e.stage), area_file_name, e);
      }
    } else {
      area_text = Argument(2);
    }
    if (area_text == "0") area_text.clear();
    IoError why;
    if (!FindAreaFile(system_path, system_path_cut, area_text, &area_file_name, &why)) {
      state = RunState::kAreaFileMissing;
      reason = MissingAreaReason(area_file_name, why, AreaTextsFound(pattern));
    }
  }

  std::string area_path;
  if (state == RunState::kProceed) {
    if (IoError e = ReadAreaRecord(area_file_name); e.failed()) {
      FailIo(FileOp(FileRole::kAreaFile, e.stage), area_file_name, e);
    }
    area_path = AreaPathText();
    if (area_path[1] != ':') {
      state = RunState::kAreaNotHooked;
      reason = NotHookedReason(area_text, area_file_name, area_path);
    }
  }

  if (state == RunState::kProceed) ChangeToArea(area_path, area_text);

  int status = WriteReport(state, system_path, area_file_name, area_text);
  FlushScreen();
  if (!reason.empty()) Explain(reason);
  EndRun(status);
}

}  // namespace zarn
