// The board's own rules for a board moved from DOS: which AreaFiles a list
// shows and in what order, and what in a board's names and AreaPaths no
// run could use. Pure: the run layer gathers the facts from the host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "areas/catalogue.h"

namespace zarn {

/// One AreaFile as a list takes it.
struct ListedFile {
  std::string name;       // as the search showed it, e.g. "SYSTEM7.BBS"
  std::string area_text;  // the area as typed ("0" for SYSTEM.BBS)
  std::string hidden;     // why the screen list leaves it out; empty when shown
  bool opened = true;     // its area text opens it (not so SYSTEM0.BBS): no
                          // jump, --path or --check ever reads it otherwise
};

/// The AreaFiles `found` (in search order) in the order of `style`'s list:
/// the shown ones first (search order, or by area number), then those the
/// list leaves out, in search order.
std::vector<ListedFile> ListOrder(const std::vector<std::string>& found, CatalogueStyle style);

/// One line of the board check.
struct Finding {
  std::string area;  // the area the line is about, as typed
  bool note = false; // a note: worth knowing, but no run fails on it
  std::string text;
};

/// What keeps the AreaPath `area_path` (40 bytes as stored) from naming a
/// directory a jump can reach by itself: no drive, or no backslash. Empty
/// when it has both.
std::string AreaPathProblem(std::string_view area_path);

/// What keeps the host directory `host` from coming back whole through a
/// shell's command substitution, as "$(zarn --path ...)" takes it: a line
/// feed, which the sh family drops at the end and fish splits at. Empty
/// when nothing does.
std::string SubstitutionProblem(std::string_view host);

/// The AreaPath up to its first zero byte, without the spaces behind it.
std::string_view AreaPathWithoutFiller(std::string_view area_path);

/// Findings about the system directory's names: `entries` is every host
/// entry there, `found` the AreaFiles a search shows (in search order).
/// Reports AreaFile names that are not 8.3 (no search finds them),
/// AreaFiles no area text opens (SYSTEM0.BBS), each once, and AreaFiles the
/// edition's list cannot show.
std::vector<Finding> NameFindings(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& found, CatalogueStyle style);

/// The area directory as written in the AreaPath (after the drive) against
/// the host names a resolution found for it (`host_parts`, the drive's
/// directories from its root): what was found only by ignoring case, as
/// "FILES\GAMES is Files\games on disk", or empty.
std::string CaseOnlyNote(std::string_view dos_dir, const std::vector<std::string>& host_parts);

/// Areas that lead to the same host directory: (area, host directory)
/// pairs in, a finding for each area after the first of a directory out.
std::vector<Finding> SharedDirectories(
    const std::vector<std::pair<std::string, std::string>>& area_dirs);

}  // namespace zarn
