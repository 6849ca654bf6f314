// Directory search by DOS pattern, as FindFirst/FindNext gave it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace zarn {

/// SearchStatus values: 0 is the only one callers test for.
inline constexpr int kSearchFound = 0;
inline constexpr int kSearchPathNotFound = 3;
inline constexpr int kSearchNoMoreFiles = 18;

struct SearchEntry {
  std::string name;  // 8.3, upper-cased as a DOS directory shows it
};

/// Starts a search for `pattern` (a name whose last part may hold "*" and
/// "?"); returns the SearchStatus. When nothing is found, `*why` (if given)
/// says where the search looked and why it found nothing. A name without
/// wildcards is looked up as such, without reading its directory when it
/// exists in one case throughout.
int SearchFirst(std::string_view pattern, IoError* why = nullptr);

/// The next entry of the search; returns the SearchStatus.
int SearchNext();

/// The entry found by the last successful SearchFirst or SearchNext.
const SearchEntry& FoundEntry();

/// Whether anything matches `pattern`, as SearchFirst's status says it,
/// but reading the directory only until the first match, and with no entry
/// to show for it.
int SearchAny(std::string_view pattern, IoError* why = nullptr);

}  // namespace zarn
