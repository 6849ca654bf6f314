// Asking for the area, with the list of destinations on demand.
#pragma once

#include <string>
#include <string_view>

#include "areas/catalogue.h"

namespace zarn {

/// Asks for an area number until one is typed; an empty first answer reads
/// every AreaFile and lists the destinations first. Sets `*answer` to the
/// answer as typed, never empty. `area_file_name` holds SystemAreaPath +
/// "SYSTEM*.BBS" on the call and may hold any AreaFile's name afterwards.
/// An AreaFile that cannot be read stops the dialogue: the failure comes
/// back, with `area_file_name` naming that file.
IoError PromptForArea(CatalogueStyle style, std::string_view system_path,
                      std::string& area_file_name, std::string* answer);

/// Writes every catalogue slot that holds a destination, five 16-column
/// entries to a row.
void ListDestinations(const AreaCatalogue& catalogue, CatalogueStyle style);

/// One entry of the list: label in width 2, " = ", the name right-aligned
/// in width 8, three spaces.
std::string DestinationEntry(std::string_view label, std::string_view display_name);

}  // namespace zarn
