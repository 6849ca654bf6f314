// The run in two halves, so that its outcomes can be tested without ending
// a process: everything up to the outcome, and the one ending.
#pragma once

#include "run/edition.h"
#include "run/outcome.h"

namespace zarn {

/// The run up to its outcome: an option's answer, or the dialogue from
/// banner to report. Ends nothing, restores nothing, records nothing.
Outcome RunToEnd(int argc, char** argv, const Edition& edition);

/// The one ending: puts out the screen and the outcome's words, gives the
/// terminal back, records the directory for the shell, and returns the
/// exit status; a run that a signal ended ends by that signal.
int EndRun(const Outcome& outcome, const Edition& edition);

}  // namespace zarn
