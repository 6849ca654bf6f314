#include "areas/catalogue.h"

#include "areas/area_file.h"
#include "platform/search.h"
#include "platform/text.h"

namespace zarn {
namespace {

constexpr std::size_t kDisplayNameMax = 40;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DisplayNameOf(std::string_view area_path) {
  std::string candidate;
  if (!HasDrive(area_path)) {
    candidate = ">empty< ";
  } else {
    std::string segment;
    for (char c : area_path) {
      segment += c;
      if (c == '\\') {
        candidate = segment;
        segment.clear();
      }
    }
  }
  if (!HasDrive(candidate)) {
    if (!candidate.empty()) candidate.pop_back();
  }
  return std::string(Keep(candidate, kDisplayNameMax));
}

long AreaTextValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0 || digit >= base) return 0;
    // Area texts are short; a longer one that would overflow names no slot.
    if (value > 1000000) return 0;
    value = value * base + digit;
  }
  return negative ? -value : value;
}

int ClaimSlot(AreaCatalogue& catalogue, CatalogueStyle style, std::string_view area_text) {
  if (style == CatalogueStyle::kByNumber) {
    long value = AreaTextValue(area_text);
    return value >= 0 && value < kSlots ? static_cast<int>(value) : -1;
  }
  if (catalogue.count + 1 >= kSlots) return -1;
  int slot = ++catalogue.count;
  catalogue.slots[slot].label = Keep(area_text, 2);
  return slot;
}

IoError ScanAreaFiles(AreaCatalogue& catalogue, CatalogueStyle style,
                      std::string_view system_path) {
  catalogue.count = 0;
  bool cut = false;
  std::string pattern = AreaFilePatternIn(system_path, &cut);
  // The AreaFiles found a moment ago may have gone since: then there is
  // simply nothing to list. A search the host could not make is a failure.
  IoError why;
  int status = SearchFirst(pattern, &why);
  if (SearchFailed(status)) return why;
  for (; status == kSearchFound; status = SearchNext()) {
    const std::string& name = FoundEntry().name;
    std::string area_text = AreaTextFromName(name);
    // A file the catalogue has no slot for is neither read nor listed; its
    // area can still be typed at the prompt.
    int slot = ClaimSlot(catalogue, style, area_text);
    if (slot < 0) continue;
    std::string area_file(system_path);
    if (!AppendText(area_file, name)) {
      return Named(IoFailure(IoStage::kOpen, 2, "", "the name is longer than 255 characters"),
                   area_file);
    }
    std::string area_path;
    if (IoError e = ReadAreaPath(area_file, &area_path); e.failed()) return e;
    catalogue.slots[slot].display_name = DisplayNameOf(area_path);
  }
  return {};
}

}  // namespace zarn
