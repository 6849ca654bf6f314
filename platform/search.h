// Directory search by DOS pattern, as FindFirst/FindNext gave it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace zarn {

/// SearchStatus values. 0 found something; 2, 3 and 18 say that nothing
/// is there, as DOS said it (and 15, a drive that cannot be selected).
/// Any other status is the DOS code of a search the host could not make
/// (4 too many open files, 5 access denied): that says nothing of what the
/// directory holds.
inline constexpr int kSearchFound = 0;
inline constexpr int kSearchPathNotFound = 3;
inline constexpr int kSearchNoMoreFiles = 18;

/// Whether `status` is a search that could not be made, rather than one
/// that found nothing; its `why` then has the stage IoStage::kSearch.
inline bool SearchFailed(int status) {
  return status != kSearchFound && status != 2 && status != kSearchPathNotFound &&
         status != 15 && status != kSearchNoMoreFiles;
}

struct SearchEntry {
  std::string name;  // 8.3, upper-cased as a DOS directory shows it
};

/// Starts a search for `pattern` (a name whose last part may hold "*" and
/// "?"); returns the SearchStatus. When nothing is found, `*why` (if given)
/// says where the search looked and why it found nothing, or why it could
/// not look. A name without
/// wildcards is looked up as such, without reading its directory when it
/// exists in one case throughout. A read of the directory that stopped
/// because memory ran out is a search that could not be made, with
/// kCodeOutOfMemory.
int SearchFirst(std::string_view pattern, IoError* why = nullptr);

/// The next entry of the search; returns the SearchStatus: a search that
/// could not be made (kCodeOutOfMemory) once memory ran out.
int SearchNext();

/// The entry found by the last successful SearchFirst or SearchNext.
const SearchEntry& FoundEntry();

/// Whether anything matches `pattern`, as SearchFirst's status says it,
/// but reading the directory only until the first match, and with no entry
/// to show for it.
int SearchAny(std::string_view pattern, IoError* why = nullptr);

}  // namespace zarn
