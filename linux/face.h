// The program on Linux: the options a host beneath the DOS services
// allows, the run for everything else, and the ending a shell needs (the
// reason on standard error, the terminal given back, the directory recorded
// for the shell, the end by a signal that came).
#pragma once

#include "platform/args.h"
#include "run/edition.h"
#include "run/outcome.h"

namespace zarn {

/// An option's answer, or the run from banner to report with its reason
/// worded. Ends nothing, restores nothing, records nothing.
Outcome AnswerOrRun(const Arguments& args, const Edition& edition);

/// The ending on Linux: puts out the screen and the outcome's words, gives
/// the terminal back, records the directory for the shell, and returns the
/// exit status; a run that a signal ended ends by that signal.
int EndOnLinux(const Outcome& outcome, const Edition& edition);

/// One whole run on Linux. Returns the exit status.
int RunOnLinux(const Arguments& args, const Edition& edition);

}  // namespace zarn
