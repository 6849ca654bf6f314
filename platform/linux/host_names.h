// Which host name a DOS name stands for in a host directory, where the two
// may differ in case, and what a run has learnt of each directory in the
// present step (ForgetLookups, platform/lookups.h, ends a step).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lookups.h"
#include "platform/status.h"

namespace zarn {

/// The host name in `dir` for `name`, looked for in this order: itself, the
/// name in upper case, in lower case, else the first in byte order of the
/// entries equal to it without regard to case. Only the last needs a read
/// of the whole directory, so a board in one case throughout is found at
/// the cost of a lookup whatever else its directories hold. Also tells
/// whether it is (or leads to) a directory. Until ForgetLookups, each name
/// is looked up once, and each directory is read whole at most once. When
/// that read fails other than by the directory's absence (too many open
/// files, no permission), the name is not known to be missing: false, and
/// `*failure` (if given) says why.
bool FindHostName(const std::string& dir, std::string_view name, std::string* found,
                  bool* is_directory, IoError* failure = nullptr);

/// Whether what the run has learnt since the last ForgetLookups says that
/// `name` exists in `dir`, and under which host name; no system call.
bool KnownHostName(const std::string& dir, std::string_view name, std::string* found);

/// The 8.3 entries of the host directory `dir` that match the DOS
/// `pattern`, every kind of entry alike, upper-cased, one per name without
/// regard to case, in byte order of the upper-cased names: one read of the
/// directory. Until ForgetLookups, FindHostName answers from what it saw
/// for names in `dir` that match `pattern`, without touching the directory.
IoError ListMatching(const std::string& dir, std::string_view pattern,
                     std::vector<std::string>* names);

/// Whether `dir` holds any 8.3 entry that matches `pattern`: reads the
/// directory only until it finds one.
IoError AnyMatching(const std::string& dir, std::string_view pattern, bool* any);

}  // namespace zarn
