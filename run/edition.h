// What tells the two editions apart.
#pragma once

#include <string_view>

#include "areas/catalogue.h"

namespace zarn {

struct Edition {
  std::string_view program;  // the name in lines on standard error
  std::string_view version;  // shown in the banner
  CatalogueStyle catalogue;
};

inline constexpr Edition kZarn{"zarn", "1.05", CatalogueStyle::kSearchOrder};
inline constexpr Edition kZarn10{"zarn10", "1.0", CatalogueStyle::kByNumber};

}  // namespace zarn
