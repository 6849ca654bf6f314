// DOS file names: what fits 8.3, and how a search pattern matches.
#pragma once

#include <string>
#include <string_view>

namespace zarn {

/// Whether `name` is a DOS 8.3 name: 1 to 8 characters, optionally a dot
/// and 1 to 3 more, no other dot, none of the characters DOS refused.
/// With `wildcards`, "*" and "?" are allowed as well (a search pattern).
bool IsDosName(std::string_view name, bool wildcards = false);

/// Whether `pattern` holds "*" or "?".
bool HasWildcards(std::string_view pattern);

/// Whether the 8.3 `name` matches `pattern` by DOS rules, without regard to
/// ASCII case: name and extension are matched separately, "?" matches any
/// character or none at the end of a field, "*" matches the rest of its
/// field (so "SYSTEM?.BBS" also finds SYSTEM.BBS, as DOS did).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace zarn
