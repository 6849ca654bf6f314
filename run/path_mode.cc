// --path, and what the answering options share: finding the AreaFiles and
// taking an AreaPath to its directory as a jump does.
#include "platform/directory.h"
#include "platform/escape.h"
#include "platform/host.h"
#include "platform/search.h"
#include "platform/text.h"
#include "run/failure.h"
#include "run/modes.h"
#include "run/reports.h"

namespace zarn {

std::optional<Outcome> RequireAreaFiles(std::string_view system_area, const Edition& edition,
                                        AreaFilesLook look, std::string* system_path) {
  bool cut = false, pattern_cut = false;
  *system_path = SystemPathFrom(system_area, &cut);
  std::string pattern = AreaFilePatternIn(*system_path, &pattern_cut);
  IoError why = IoFailure(IoStage::kNone, kSearchNoMoreFiles, "",
                          "the name is longer than 255 characters");
  int status = cut || pattern_cut            ? kSearchNoMoreFiles
               : look == AreaFilesLook::kWhole ? SearchFirst(pattern, &why)
                                               : SearchAny(pattern, &why);
  if (SearchFailed(status)) {
    // The host could not look: nothing is known of the board.
    return FailedAnswer(edition.program, FailureOf(Op::kAreaFileSearch, pattern, why));
  }
  if (status != kSearchFound) {
    return ReportedAnswer(edition.program, kStatusNoAreaFile,
                          NoAreaFilesReason(*system_path, why));
  }
  return std::nullopt;
}

AreaHost HostOfArea(const LocatedArea& area) {
  AreaHost a;
  a.dos = area.directory.substr(0, area.directory.find('\0'));
  if (IoError e = ResolveDirectory(a.dos, &a.host); e.failed()) {
    a.host.clear();
    a.error = std::move(e);
  }
  return a;
}

Outcome AnswerPath(std::string_view system_area, std::string_view area, const Edition& edition) {
  const std::string_view program = edition.program;
  std::string system_path;
  if (std::optional<Outcome> none =
          RequireAreaFiles(system_area, edition, AreaFilesLook::kUntilFirst, &system_path)) {
    return *none;
  }
  // The area as --list writes it: a byte that had to be escaped there
  // comes back as \xNN. No area text holds a backslash of its own.
  std::string area_text = UnescapeHex(area);
  if (area_text == "0") area_text.clear();
  LocatedArea located = LocateArea(system_path, area_text.size() > kTextMax, area_text);
  switch (located.fault) {
    case AreaFault::kNone:
      break;
    case AreaFault::kNoAreaFile:
      return ReportedAnswer(program, kStatusNoAreaFile,
                            MissingAreaReason(located.area_file, located.error,
                                              AreaTextsFound(system_path)));
    case AreaFault::kUnreadable:
    case AreaFault::kSearchFailed:
      return FailedAnswer(program, FailureOf(FileOp(FileRole::kAreaFile, located.error.stage),
                                             located.area_file, located.error));
    case AreaFault::kNoDrive:
      return ReportedAnswer(program, kStatusNotHooked,
                            NotHookedReason(area_text, located.area_file, located.area_path));
    case AreaFault::kNoDirectory:
      return FailedAnswer(program,
                          FailureOf(Op::kAreaDirectory, located.area_path,
                                    IoFailure(IoStage::kChangeDirectory, 3, "",
                                              "the area path holds no backslash")));
  }
  // The very change of directory a jump makes, so that every way it can
  // fail fails here too; only this process moves, and it records nothing.
  if (IoError e = ChangeDirectory(located.directory); e.failed()) {
    return FailedAnswer(program, FailureOf(DirectoryOp(e.stage), located.directory, e));
  }
  std::string host = CurrentHostDirectory();
  if (host.empty()) {
    return FailedAnswer(program,
                        FailureOf(Op::kChangeDirectory, located.directory,
                                  IoFailure(IoStage::kChangeDirectory, 3, "",
                                            "the drive's current directory was removed before "
                                            "the run")));
  }
  // What a script takes from standard output must be the directory
  // itself; a name it would come back cut or split from is refused, on a
  // terminal too, so that the answer never depends on who reads it.
  if (std::string problem = SubstitutionProblem(host); !problem.empty()) {
    return ReportedAnswer(program, kStatusNotRecorded,
                          UncarriedPathReason(area_text, host, problem));
  }
  Outcome o;
  // For a script the host path exactly as it is; for the eye, nothing in
  // it may steer the terminal.
  o.output = (OutputIsTerminal() ? EscapeForLog(host) : host) + "\n";
  o.output_checked = true;
  return o;
}

}  // namespace zarn
