// Asking for the area, with the list of destinations on demand.
#pragma once

#include <string>
#include <string_view>

#include "areas/catalogue.h"

namespace zarn {

/// Asks for an area number until one is typed; an empty first answer reads
/// every AreaFile of `system_path` and lists the destinations first. Sets
/// `*answer` to the answer as typed, never empty. An AreaFile that cannot
/// be read stops the dialogue: the failure comes back, naming that file.
/// So does the console (ConsoleStatus): then `*answer` stays as it was.
IoError PromptForArea(CatalogueStyle style, std::string_view system_path,
                      std::string* answer);

}  // namespace zarn
