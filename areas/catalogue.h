// The catalogue of every area of the system directory, as the destination
// list shows it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// How an edition keys its catalogue.
enum class CatalogueStyle {
  kSearchOrder,  // one entry per AreaFile from slot 1, labelled with its area text
  kByNumber,     // each AreaFile in the slot of its area number, which is the label
};

inline constexpr std::string_view kEmptyMark = ">empty<";
inline constexpr int kSlots = 256;

struct CatalogueEntry {
  std::string label;  // kSearchOrder only: the area text, at most 2 characters
  std::string display_name = std::string(kEmptyMark);
};

struct AreaCatalogue {
  std::array<CatalogueEntry, kSlots> slots;
  int count = 0;  // kSearchOrder: entries so far
};

/// The name a destination is listed under: the last directory of the
/// AreaPath without its "\", the whole drive and root ("C:\") for a root,
/// EmptyMark when the AreaPath has no drive.
std::string DisplayNameOf(std::string_view area_path);

/// The number an area text reads as: leading spaces, a sign, then "$" and
/// hex digits or decimal digits, and nothing after; anything else is 0.
long AreaTextValue(std::string_view area_text);

/// The slot that the AreaFile of `area_text` goes into, counting it in
/// `catalogue` (kSearchOrder), or -1 when the catalogue has no slot for it.
int ClaimSlot(AreaCatalogue& catalogue, CatalogueStyle style, std::string_view area_text);

/// Reads every AreaFile of `system_path` (ending in "\") into `catalogue`.
/// Stops at the first AreaFile that cannot be read and hands back why,
/// naming that file; a search that could not be made is handed back too
/// (stage IoStage::kSearch), naming the pattern.
IoError ScanAreaFiles(AreaCatalogue& catalogue, CatalogueStyle style,
                      std::string_view system_path);

}  // namespace zarn
