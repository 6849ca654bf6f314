// Directory search by DOS pattern, as FindFirst/FindNext gave it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// SearchStatus values: 0 is the only one callers test for.
inline constexpr int kSearchFound = 0;
inline constexpr int kSearchPathNotFound = 3;
inline constexpr int kSearchNoMoreFiles = 18;

struct SearchEntry {
  std::string name;  // 8.3, upper-cased as a DOS directory shows it
};

/// Starts a search for `pattern` (a name whose last part may hold "*" and
/// "?"); returns the SearchStatus. A name without wildcards that exists as
/// written is found without reading its directory.
int SearchFirst(std::string_view pattern);

/// The next entry of the search; returns the SearchStatus.
int SearchNext();

/// The entry found by the last successful SearchFirst or SearchNext.
const SearchEntry& FoundEntry();

}  // namespace zarn
