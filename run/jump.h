// The jump into the chosen area's directory.
#pragma once

#include <optional>
#include <string_view>

#include "areas/verdict.h"
#include "run/outcome.h"

namespace zarn {

/// Writes the jump line, changes drive and directory to the area's, and
/// shows the first line of its "dir.bbs" when there is one. Returns how
/// the run ends when something failed (nothing after the failure is done),
/// nothing when the jump is made.
std::optional<Outcome> ChangeToArea(const AreaVerdict& area);

}  // namespace zarn
