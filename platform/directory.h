// The current drive and directory, and where a directory name leads.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// Selects the drive of a "L:" path and changes its current directory.
/// A drive that cannot be selected fails at kSelectDrive (code 15) and
/// changes nothing; a directory that cannot be entered fails at
/// kChangeDirectory and leaves the drive selected with its current
/// directory unchanged, as DOS did.
IoError ChangeDirectory(std::string_view path);

/// Where the directory `dos_path` leads, without going there: its full
/// name as the system spells it (on a host with a drive map, the host
/// path). Fails as ChangeDirectory would: kSelectDrive (code 15) for a drive
/// that cannot be selected, kChangeDirectory for a directory that is not
/// there. The name ends at its first zero byte.
IoError ResolveDirectory(std::string_view dos_path, std::string* where);

}  // namespace zarn
