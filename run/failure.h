// The one place where a failure handed back by a DOS service becomes a
// code, a location and a report line. Its words for standard error are the
// Linux face's (linux/reports.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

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

}  // namespace zarn
