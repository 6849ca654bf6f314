// What --list and --check write from a board's names and data: whatever
// the bytes, nothing they write holds a control byte (but the separators
// of the format), DEL, a byte outside strict UTF-8, a C1 control, or an
// invisible character that reorders, joins or hides text.
//
// Input: fields separated by zero bytes (no host name holds one): the area
// directory's host path, the description line, the AreaPath, then the
// names in the system directory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "areas/area_file.h"
#include "areas/board_check.h"
#include "fuzz/check.h"
#include "linux/modes.h"
#include "platform/letters.h"
#include "platform/wildcard.h"

namespace {

// Whether `text` is safe to show on a terminal; `tabs` tab bytes are the
// format's own separators.
bool Safe(std::string_view text, std::size_t tabs = 0) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  std::size_t tabs_seen = 0;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = at(i);
    if (c < 0x80) {
      if (c == '\t') ++tabs_seen;
      if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
      ++i;
      continue;
    }
    std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                      : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    char32_t cp = c & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      return false;
    }
    if ((cp >= 0x80 && cp <= 0x9F) || cp == 0xAD || cp == 0x61C || cp == 0x180E ||
        (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
        (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF) {
      return false;
    }
    i += len;
  }
  return tabs_seen == tabs;
}

std::vector<std::string> Split(std::string_view in) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = in.find('\0', start);
    parts.emplace_back(in.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (parts.size() < 3) parts.emplace_back();
  return parts;
}

// Every line of `text` is safe, with `tabs` tabs in each.
bool SafeLines(std::string_view text, std::size_t tabs) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return false;  // every line ends
    if (!Safe(text.substr(start, end - start), tabs)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& host = parts[0];
  const std::string& description = parts[1];
  std::string area_path = parts[2];
  area_path.resize(zarn::kAreaPathSize, ' ');
  std::vector<std::string> entries(parts.begin() + 3, parts.end());
  // What a search for the AreaFiles shows of them: upper-cased, in order.
  std::vector<std::string> found;
  for (const std::string& name : entries) {
    if (zarn::IsDosName(name) && zarn::MatchesDosPattern(zarn::kAreaFilePattern, name)) {
      found.push_back(zarn::UpperAscii(name));
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  for (zarn::CatalogueStyle style :
       {zarn::CatalogueStyle::kSearchOrder, zarn::CatalogueStyle::kByNumber}) {
    // --list: one line per AreaFile, split at its three tabs.
    for (const zarn::ListedFile& f : zarn::ListOrder(found, style)) {
      FUZZ_CHECK(SafeLines(zarn::ListLine(f, area_path, host, description), 3));
    }
    // --check: the findings about names, and findings whose words quote
    // the host and the board as they are, drawn both ways.
    zarn::CheckResult result;
    result.areas = found.size();
    result.findings = zarn::NameFindings(entries, found, style);
    std::vector<std::pair<std::string, std::string>> dirs;
    for (const std::string& name : found) dirs.emplace_back(zarn::AreaTextFromName(name), host);
    for (zarn::Finding& f : zarn::SharedDirectories(dirs)) result.findings.push_back(std::move(f));
    for (const std::string& name : entries) {
      result.findings.push_back({name, /*note=*/false, "no dir.bbs in " + host + ": " + description});
    }
    result.findings.push_back({description, /*note=*/true, host + " " + area_path});
    std::string table = zarn::DrawCheck(result, {/*table=*/true, 80});
    FUZZ_CHECK(SafeLines(table, 0));
    std::string lines = zarn::DrawCheck(result, {/*table=*/false, 80});
    FUZZ_CHECK(SafeLines(lines, 0));
  }
  return 0;
}
