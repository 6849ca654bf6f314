// How a run ends: normally, through the failure report, or by the break key.
#pragma once

#include <string>
#include <string_view>

namespace zarn {

/// The operations whose failure ends a run. Each has a fixed location in
/// the failure report, so a report names the same place on every machine.
enum class Op {
  kConsoleWrite,
  kKeyboardRead,
  kAreaFileOpen,
  kAreaFileRead,
  kAreaFileClose,
  kDescriptionOpen,
  kDescriptionRead,
  kDescriptionClose,
  kSelectDrive,
  kChangeDirectory,
  kAreaDirectory,
};

struct Failure {
  int code;               // the DOS error code, also the exit status
  Op op;
  std::string name;       // the name as the program gave it
  std::string host_path;  // where it led on this machine, if anywhere
  std::string reason;     // why, in words
};

/// "SSSS:OOOO" for `op`.
std::string_view FailureLocation(Op op);

/// The report line, "Runtime error 002 at 0002:0001." without its line end.
std::string FailureReport(int code, Op op);

/// The line for standard error, control bytes and bytes that are not UTF-8
/// written as \xNN.
std::string FailureDescription(std::string_view program, const Failure& f);

/// `text` with control bytes and invalid UTF-8 written as \xNN.
std::string EscapeForLog(std::string_view text);

/// The DOS code nearest to the host error `err`.
int DosCode(int err, int otherwise);

/// Names the program in lines on standard error.
void SetProgramName(std::string_view name);

/// Ends the run at once: the report on standard output, the description on
/// standard error, exit status = the code.
[[noreturn]] void FailIo(const Failure& f);

/// Ends the run with `status`, after recording where it leaves the user.
[[noreturn]] void EndRun(int status);

}  // namespace zarn
