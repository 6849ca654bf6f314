// --path, and what the answering options share: finding the AreaFiles and
// taking an AreaPath to its directory as a jump does.
#include "linux/modes.h"
#include "linux/reports.h"
#include "platform/directory.h"
#include "platform/escape.h"
#include "platform/linux/host.h"
#include "platform/search.h"
#include "platform/text.h"
#include "run/failure.h"
#include "run/verdict_end.h"

namespace zarn {

Outcome AnswerOn(const AreaVerdict& v, const Edition& edition) {
  VerdictEnd end = EndOf(v);
  if (end.failure) return FailedAnswer(edition.program, *end.failure);
  return ReportedAnswer(edition.program, end.status, ReasonOf(edition.program, end.report, v));
}

std::optional<Outcome> RequireAreaFiles(std::string_view system_area, const Edition& edition,
                                        AreaFilesLook look, std::string* system_path) {
  AreaVerdict found = LookForAreaFiles(system_area, /*cut=*/false, look);
  *system_path = found.system_path;
  if (found.verdict != Verdict::kReady) return AnswerOn(found, edition);
  return std::nullopt;
}

AreaHost HostOfArea(std::string_view directory) {
  AreaHost a;
  a.dos = directory.substr(0, directory.find('\0'));
  if (IoError e = ResolveDirectory(a.dos, &a.host); e.failed()) {
    a.host.clear();
    a.error = std::move(e);
  }
  return a;
}

Outcome AnswerPath(std::string_view system_area, std::string_view area, const Edition& edition) {
  const std::string_view program = edition.program;
  // The area as --list writes it: a byte that had to be escaped there
  // comes back as \xNN. No area text holds a backslash of its own.
  std::string typed = UnescapeHex(area);
  AreaVerdict located = ResolveGivenArea(system_area, /*system_area_cut=*/false, typed,
                                         typed.size() > kTextMax);
  if (located.verdict != Verdict::kReady) return AnswerOn(located, edition);
  const std::string& area_text = located.area_text;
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
