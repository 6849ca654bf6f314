// How a run ends: normally, after a report, through the failure report, or
// by the break key. The one place where a failure handed back by a DOS
// service becomes a code, a location, a report and a line on standard error.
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
  kDescriptionOpen,
  kDescriptionRead,
  kDescriptionClose,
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

/// Appends each byte of `bytes` as \xNN.
void AppendHex(std::string& out, std::string_view bytes);

/// `text` made safe for a line on standard error: control bytes, bytes that
/// are not UTF-8, and invisible characters that reorder or hide text
/// (bidirectional controls and the like) are written as \xNN bytes.
std::string EscapeForLog(std::string_view text);

/// Names the program in lines on standard error.
void SetProgramName(std::string_view name);
std::string_view ProgramName();

/// Writes `line` and a line end to standard error, prefixed with the
/// program's name.
void Explain(std::string_view line);

/// Ends the run at once: the report on standard output, the description on
/// standard error, exit status = the code.
[[noreturn]] void FailIo(const Failure& f);
[[noreturn]] void FailIo(Op op, std::string_view name, const IoError& error);

/// Ends the run with `status`, after recording where it leaves the user.
[[noreturn]] void EndRun(int status);

/// How a run that only answers (an option: --path, --list, --check) ends:
/// no terminal was touched and the user stays where they are, so nothing
/// is restored or recorded for the shell.
[[noreturn]] void EndAnswer(int status);

/// A failure of such a run: its line on standard error and its code as the
/// status, nothing on standard output, which belongs to the caller's script.
[[noreturn]] void FailAnswer(Op op, std::string_view name, const IoError& error);

/// A report of such a run (no AreaFiles, an area without a drive): `reason`
/// on standard error, `status` as the exit status.
[[noreturn]] void ReportAnswer(int status, std::string_view reason);

/// The exit statuses of the reports: a report is never a success.
inline constexpr int kStatusUsage = 64;       // no parameters
inline constexpr int kStatusNotHooked = 65;   // an AreaPath without a drive
inline constexpr int kStatusNoAreaFile = 66;  // no AreaFiles, or none for the area

/// The status when the directory could not be recorded for the shell.
inline constexpr int kStatusNotRecorded = 101;

}  // namespace zarn
