// The catalogue's readings of an AreaPath and of an area text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "areas/catalogue.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string name = zarn::DisplayNameOf(bytes);
  FUZZ_CHECK(name.size() <= 40);
  if (size < 2 || bytes[1] != ':') {
    // No drive: the slot is empty.
    FUZZ_CHECK(name == zarn::kEmptyMark);
  } else if (bytes.find('\\') == std::string_view::npos) {
    FUZZ_CHECK(name.empty());
  } else {
    // The piece behind the last but one backslash, up to and with the last:
    // kept whole when it starts with a drive ("C:\\"), else without its
    // backslash; at most 40 characters.
    std::size_t last = bytes.rfind('\\');
    std::size_t before = last == 0 ? std::string_view::npos : bytes.rfind('\\', last - 1);
    std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    std::string_view piece = bytes.substr(start, last - start + 1);
    if (piece.size() < 2 || piece[1] != ':') piece.remove_suffix(1);
    FUZZ_CHECK(name == piece.substr(0, 40));
  }

  // Whatever the text, its value stays in a small range and never overflows
  // (UBSan watches the arithmetic).
  long value = zarn::AreaTextValue(bytes);
  FUZZ_CHECK(value >= -16777216 && value <= 16777216);
  if (bytes.find_first_not_of(" +-$0123456789abcdefABCDEF") != std::string_view::npos) {
    FUZZ_CHECK(value == 0);
  }

  // Claiming a slot never leaves the catalogue.
  static zarn::AreaCatalogue catalogue;
  if (catalogue.count >= zarn::kSlots - 1) catalogue.count = 0;
  for (auto style : {zarn::CatalogueStyle::kSearchOrder, zarn::CatalogueStyle::kByNumber}) {
    int slot = zarn::ClaimSlot(catalogue, style, bytes);
    FUZZ_CHECK(slot >= -1 && slot < zarn::kSlots);
    if (style == zarn::CatalogueStyle::kSearchOrder) {
      FUZZ_CHECK(slot >= 1 && catalogue.slots[slot].label.size() <= 2);
    } else {
      FUZZ_CHECK(slot == -1 || slot == value);
    }
  }
  return 0;
}
