// --path, and what the answering modes share: finding the AreaFiles and
// taking an AreaPath to its directory as a jump does.
#include <vector>

#include "areas/area_file.h"
#include "areas/board_check.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/search.h"
#include "platform/text.h"
#include "platform/wildcard.h"
#include "run/failure.h"
#include "run/jump.h"
#include "run/modes.h"
#include "run/reports.h"

namespace zarn {

std::string RequireAreaFiles(std::string_view system_area) {
  std::string system_path(Keep(system_area, kTextMax));
  bool whole = system_area.size() <= kTextMax;
  if (system_path.empty() || system_path.back() != '\\') whole &= AppendText(system_path, "\\");
  std::string pattern = system_path;
  whole &= AppendText(pattern, "SYSTEM*.BBS");
  IoError why = Failed(IoStage::kNone, kSearchNoMoreFiles, "",
                       "the name is longer than 255 characters");
  if (!whole || SearchAny(pattern, &why) != kSearchFound) {
    ReportAnswer(kStatusNoAreaFile, NoAreaFilesReason(system_path, why));
  }
  return system_path;
}

AreaDirectory ResolveArea(std::string_view area_path) {
  AreaDirectory a;
  if (std::string problem = AreaPathProblem(area_path); !problem.empty()) {
    a.problem = problem;
    a.code = area_path.size() >= 2 && area_path[1] == ':' ? 3 : kStatusNotHooked;
    return a;
  }
  std::string dos = *ResolveAreaDirectory(area_path);
  a.dos = dos.substr(0, dos.find('\0'));
  const Drives& drives = RunDrives();
  char letter = UpperAscii(a.dos.substr(0, 1))[0];
  int drive = letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
  if (drive < 0 || drives.drive[drive].root.empty()) {
    a.problem = DriveProblem(drives, drive);
    a.code = 15;
    return a;
  }
  if (a.dos.size() == 2) {
    const Drive& d = drives.drive[drive];
    a.host = HostPath(d, d.dir);
    return a;
  }
  Resolved r = Resolve(drives, a.dos, Leaf::kDirectory);
  if (r.code != 0) {
    a.problem = r.reason + (r.host_path.empty() ? "" : " (" + r.host_path + ")");
    a.code = r.code;
    return a;
  }
  a.host = r.host_path;
  return a;
}

IoError ReadDescriptionIn(std::string_view dos_dir, std::string* line) {
  std::string name(dos_dir);
  if (name.empty() || name.back() != ':') name += '\\';
  name += "dir.bbs";
  return ReadFirstLine(name, kDescriptionMax, line);
}

void RunPathMode(std::string_view system_area, std::string_view area) {
  std::string system_path = RequireAreaFiles(system_area);
  std::string area_text(area == "0" ? "" : area);
  std::string area_file_name;
  IoError why;
  if (!FindAreaFile(system_path, area.size() > kTextMax, area_text, &area_file_name, &why)) {
    ReportAnswer(kStatusNoAreaFile, MissingAreaReason(area_file_name, why,
                                                      AreaTextsFound(system_path + "SYSTEM*.BBS")));
  }
  if (IoError e = ReadAreaRecord(area_file_name); e.failed()) {
    FailAnswer(FileOp(FileRole::kAreaFile, e.stage), area_file_name, e);
  }
  std::string area_path = AreaPathText();
  if (area_path[1] != ':') {
    ReportAnswer(kStatusNotHooked, NotHookedReason(area_text, area_file_name, area_path));
  }
  // The very change of directory a jump makes, so that every way it can
  // fail fails here too; only this process moves, and it records nothing.
  std::optional<std::string> directory = ResolveAreaDirectory(area_path);
  if (!directory) {
    FailAnswer(Op::kAreaDirectory, area_path,
               Failed(IoStage::kChangeDirectory, 3, "", "the area path holds no backslash"));
  }
  if (IoError e = ChangeDirectory(*directory); e.failed()) {
    FailAnswer(DirectoryOp(e.stage), *directory, e);
  }
  std::string host = CurrentHostDirectory();
  if (host.empty()) {
    FailAnswer(Op::kChangeDirectory, *directory,
               Failed(IoStage::kChangeDirectory, 3, "",
                      "the drive's current directory was removed before the run"));
  }
  if (!WriteOutput(host + "\n")) {
    Explain("could not write to standard output");
    EndAnswer(kStatusNotRecorded);
  }
  EndAnswer(0);
}

}  // namespace zarn
