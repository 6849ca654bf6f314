// The run both platforms share, in two halves, so that its outcomes can be
// tested without ending a process: everything up to the outcome, and the
// shared part of the ending.
#pragma once

#include "platform/args.h"
#include "run/edition.h"
#include "run/outcome.h"

namespace zarn {

/// The dialogue from banner to report, on the parameters in `args`. Ends
/// nothing, restores nothing, records nothing; words no reason for a
/// report (the outcome says which report and about what).
Outcome RunToEnd(const Arguments& args, const Edition& edition);

/// The dialogue of a user who asked how to use the program (DOS's /?): the
/// banner and the usage text, and a success, since nothing went wrong.
Outcome RunToUsage(const Arguments& args, const Edition& edition);

/// The ending both platforms share: puts out the screen and the outcome's
/// output. Returns false when output that had to be written could not be.
bool PutOutcome(const Outcome& outcome);

/// The whole ending where nothing else is owed (DOS keeps the drive and
/// directory by itself): PutOutcome, then the exit status.
int EndRun(const Outcome& outcome);

}  // namespace zarn
