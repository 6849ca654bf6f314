// The jump into the chosen area's directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

/// The AreaPath text up to, not including, its last backslash, all 40
/// characters taking part; nothing when it holds no backslash at all.
std::optional<std::string> ResolveAreaDirectory(std::string_view area_path);

/// Writes the jump line, changes drive and directory to the area's, and
/// shows the first line of its "dir.bbs" when there is one. A failure ends
/// the run.
void ChangeToArea(std::string_view area_path, std::string_view area_text);

}  // namespace zarn
