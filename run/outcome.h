// What a run ends with. Every way through a run (the dialogue, a report,
// a failure, the break key, a closed terminal, an option) comes back as one
// of these, and one function (EndRun) turns it into the run's end.
#pragma once

#include <optional>
#include <string>

#include "areas/verdict.h"
#include "platform/status.h"
#include "run/failure.h"

namespace zarn {

/// The dialogue's reports: what the screen said when the run could not jump.
enum class Report { kNone, kUsage, kNoAreaFiles, kAreaFileMissing, kNotHooked };

struct Outcome {
  int status = 0;
  /// For standard output: an option's answer, or a failure's report line.
  std::string output;
  /// Whether output that could not be written is itself a failure (an
  /// option's answer is what its caller's script reads).
  bool output_checked = false;
  /// The report the screen showed, and the verdict it came from: a host
  /// with a place for it words the reason from them.
  Report report = Report::kNone;
  AreaVerdict area;
  /// The operation that failed, when one did: the report line is in
  /// `output`, and a host with a place for it words the reason from it.
  std::optional<Failure> failure;
  /// The line for standard error, whole, without its line end (lines, one
  /// for each thing to say, where an answer has several); empty: none.
  std::string reason;
  /// The console ran: the screen goes out, the terminal is given back and
  /// the directory is recorded for the shell.
  bool dialogue = false;
  /// How the console stopped: kHangUp and kEnded end the run by the signal,
  /// kOutOfMemory with its own status; each with nothing recorded.
  IoStage console_end = IoStage::kNone;
};

/// The exit statuses of the reports: a report is never a success.
inline constexpr int kStatusUsage = 64;       // no parameters
inline constexpr int kStatusNotHooked = 65;   // an AreaPath without a drive
inline constexpr int kStatusNoAreaFile = 66;  // no AreaFiles, or none for the area

/// The status when the directory could not be recorded for the shell, or
/// an option's answer could not be written.
inline constexpr int kStatusNotRecorded = 101;

/// The status of the break key.
inline constexpr int kStatusBreak = 255;

/// How the dialogue ends on `f`: the report on standard output, the code
/// as the status.
Outcome FailedRun(const Failure& f);

/// How the dialogue ends when the console stopped with `status`: a failed
/// write or read is reported like any failure; memory that ran out as
/// OutOfMemoryEnd; the break key, a closed terminal and a signal end it
/// without a report.
Outcome ConsoleEnd(const IoError& status);

/// How a run ends once memory ran out (MemoryRanOut, platform/memory.h),
/// whatever failed on the way: kOutOfMemoryReport on standard output,
/// kStatusOutOfMemory, nothing recorded for the shell.
Outcome OutOfMemoryEnd();

}  // namespace zarn
