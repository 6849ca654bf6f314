// How a run ends on a verdict that is no jump: the one table from the
// board's verdict to the status, the screen's report and the failure.
#pragma once

#include <optional>

#include "areas/verdict.h"
#include "run/failure.h"
#include "run/outcome.h"

namespace zarn {

struct VerdictEnd {
  int status = 0;
  Report report = Report::kNone;   // the report, when nothing failed
  std::optional<Failure> failure;  // the operation that failed, if one did
};

/// The end of a run on `v` (not kReady).
VerdictEnd EndOf(const AreaVerdict& v);

}  // namespace zarn
