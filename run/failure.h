// The one place where a failure handed back by a DOS service becomes a
// code, a location, a report line and a line on standard error.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"
#include "run/outcome.h"

namespace zarn {

/// The operations whose failure ends a run. Each has a fixed location in
/// the failure report, so a report names the same place on every machine.
enum class Op {
  kConsoleWrite,
  kKeyboardRead,
  kAreaFileOpen,
  kAreaFileRead,
  kAreaFileClose,
  kAreaFileSearch,
  kDescriptionOpen,
  kDescriptionRead,
  kDescriptionClose,
  kDescriptionSearch,
  kSelectDrive,
  kChangeDirectory,
  kAreaDirectory,
};

/// What a file is to the run: which operations its failures are.
enum class FileRole { kAreaFile, kDescription };

/// The operation of `role` that failed at `stage`.
Op FileOp(FileRole role, IoStage stage);

/// The operation of a change of directory that failed at `stage`.
Op DirectoryOp(IoStage stage);

/// A failure as the run reports it.
struct Failure {
  int code;               // the DOS error code, also the exit status
  Op op;
  std::string name;       // the name as the program gave it
  std::string host_path;  // where it led on this machine, if anywhere
  std::string reason;     // why, in words
};

/// The failure of `op` on `name` that a service handed back as `error`.
Failure FailureOf(Op op, std::string_view name, const IoError& error);

/// "SSSS:OOOO" for `op`.
std::string_view FailureLocation(Op op);

/// The report line, "Runtime error 002 at 0002:0001." without its line end.
std::string FailureReport(int code, Op op);

/// The line for standard error, without its line end.
std::string FailureDescription(std::string_view program, const Failure& f);

/// "program: line", the shape of every line on standard error.
std::string ReasonLine(std::string_view program, std::string_view line);

/// How the dialogue ends on `f`: the report on standard output, the
/// description on standard error, the code as the status.
Outcome FailedRun(std::string_view program, const Failure& f);

/// How the dialogue ends when the console stopped with `status`: a failed
/// write or read is reported like any failure; the break key, a closed
/// terminal and a signal end it without a report.
Outcome ConsoleEnd(std::string_view program, const IoError& status);

/// How an option ends on `f`: its line on standard error and its code as
/// the status, nothing on standard output, which belongs to the caller's
/// script.
Outcome FailedAnswer(std::string_view program, const Failure& f);

/// How an option ends on a report (no AreaFiles, an area without a drive):
/// `reason` on standard error, `status` as the exit status.
Outcome ReportedAnswer(std::string_view program, int status, std::string_view reason);

}  // namespace zarn
