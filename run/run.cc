#include <string>

#include "areas/area_file.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/search.h"
#include "platform/text.h"
#include "run/edition.h"
#include "run/jump.h"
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

void WriteReport(RunState state, std::string_view system_path,
                 std::string_view area_file_name, std::string_view area_text) {
  switch (state) {
    case RunState::kProceed:
      NewLine();
      return;
    case RunState::kNeedParameters:
      WriteUsage();
      return;
    case RunState::kAreaFileMissing:
      PutText(" Could not find ");
      PutText(area_file_name);
      WriteLine(" Boss!");
      break;
    case RunState::kAreaNotHooked:
      PutText(" Don't think you've got File Area ");
      PutText(area_text);
      WriteLine(" hooked up Boss!");
      break;
    case RunState::kNoAreaFiles:
      PutText(" No SYSTEM??.BBS files in ");
      PutText(system_path);
      WriteLine(" Boss!");
      break;
  }
  NewLine();
}

// The chosen AreaFile is one literal name in the system directory: a
// wildcard would pick some other area's file, and a separator or drive
// would lead out of the system directory.
bool NamesOneAreaFile(std::string_view area_text) {
  return area_text.find_first_of("*?\\/:") == std::string_view::npos;
}

}  // namespace

void Run(int argc, char** argv, const Edition& edition) {
  SetProgramName(edition.program);
  SetArguments(argc, argv);
  StartDrives();
  StartConsole();
  RunState state = RunState::kProceed;

  NewLine();
  PutText(" Zarn!   Version ");
  PutText(edition.version);
  PutText("    -0-0-    ");
  WriteLine(kAttribution);
  NewLine();

  if (ArgumentCount() == 0) state = RunState::kNeedParameters;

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
    if (!whole || SearchFirst(area_file_name) != kSearchFound) state = RunState::kNoAreaFiles;
  }

  std::string area_text;
  if (state == RunState::kProceed) {
    area_text = ArgumentCount() == 1 ? PromptForArea(edition.catalogue, system_path, area_file_name)
                                     : Argument(2);
    if (area_text == "0") area_text.clear();
    bool cut = false;
    area_file_name = AreaFileNameFor(system_path, area_text, &cut);
    if (cut || system_path_cut || !NamesOneAreaFile(area_text) ||
        SearchFirst(area_file_name) != kSearchFound) {
      state = RunState::kAreaFileMissing;
    }
  }

  std::string area_path;
  if (state == RunState::kProceed) {
    ReadAreaRecord(area_file_name);
    area_path = AreaPathText();
    if (area_path[1] != ':') state = RunState::kAreaNotHooked;
  }

  if (state == RunState::kProceed) ChangeToArea(area_path, area_text);

  WriteReport(state, system_path, area_file_name, area_text);
  EndRun(0);
}

}  // namespace zarn
