#include "areas/board_check.h"

#include <algorithm>
#include <map>

#include "areas/area_file.h"
#include "platform/letters.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

// The characters between "SYSTEM" and ".BBS" of a name NamedLikeAreaFile
// accepts.
std::string_view AreaPart(std::string_view name) { return name.substr(6, name.size() - 10); }

// Whether the host name `name` is named like an AreaFile ("SYSTEM", the
// area, ".BBS", in any case), whatever else it holds.
bool NamedLikeAreaFile(std::string_view name) {
  return name.size() >= 10 && EqualsIgnoringCase(name.substr(0, 6), "SYSTEM") &&
         EqualsIgnoringCase(name.substr(name.size() - 4), ".BBS");
}

}  // namespace

std::vector<ListedFile> ListOrder(const std::vector<std::string>& found, CatalogueStyle style) {
  std::vector<ListedFile> shown, hidden;
  AreaCatalogue catalogue;
  // kByNumber: the file in each slot so far; a later one in name order
  // takes the slot, as the screen list fills it.
  std::map<int, std::size_t> slot_of;
  std::vector<ListedFile> files;
  for (const std::string& name : found) {
    ListedFile f{name, AreaTextFromName(name), "", OpenedByItsArea(name)};
    int slot = ClaimSlot(catalogue, style, f.area_text);
    if (slot < 0) {
      f.hidden = style == CatalogueStyle::kByNumber
                     ? "its area number lies outside 0 to 255"
                     : "the list has room for 255 areas and it comes later";
    } else if (style == CatalogueStyle::kByNumber) {
      auto [it, fresh] = slot_of.try_emplace(slot, files.size());
      if (!fresh) {
        files[it->second].hidden = "area " + std::to_string(slot) + " is listed for " + name +
                                   ", which has the same number";
        it->second = files.size();
      }
    }
    files.push_back(std::move(f));
  }
  if (style == CatalogueStyle::kByNumber) {
    for (const auto& [slot, index] : slot_of) shown.push_back(files[index]);
  }
  for (ListedFile& f : files) {
    if (!f.hidden.empty()) {
      hidden.push_back(std::move(f));
    } else if (style == CatalogueStyle::kSearchOrder) {
      shown.push_back(std::move(f));
    }
  }
  shown.insert(shown.end(), hidden.begin(), hidden.end());
  return shown;
}

std::string_view AreaPathWithoutFiller(std::string_view area_path) {
  area_path = area_path.substr(0, area_path.find('\0'));
  std::size_t end = area_path.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : area_path.substr(0, end + 1);
}

std::string AreaPathProblem(std::string_view area_path) {
  if (!HasDrive(area_path)) {
    return "it names no drive: a jump reports the area as not hooked up";
  }
  std::string_view path = area_path.substr(0, area_path.find('\0'));
  if (path.find('\\') == std::string_view::npos) {
    return "it holds no backslash: there is no directory to jump to";
  }
  return "";
}

std::string SubstitutionProblem(std::string_view host) {
  if (host.find('\n') == std::string_view::npos) return "";
  return "its host path holds a line feed, which a command substitution \"$( )\" drops at the "
         "end or splits at, so --path cannot hand it to a script: rename the directory";
}

std::vector<Finding> NameFindings(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& found, CatalogueStyle style) {
  std::vector<Finding> findings;
  for (const std::string& name : entries) {
    if (!NamedLikeAreaFile(name) || IsDosName(name)) continue;
    std::string_view area = AreaPart(name);
    std::string text = "\"" + name + "\" is not an 8.3 name: no search finds it";
    if (style == CatalogueStyle::kSearchOrder && area.size() > 2) {
      text += ", and its area text is longer than two characters, which a list cannot show";
    }
    findings.push_back({std::string(area), /*note=*/false, text});
  }
  for (const std::string& name : found) {
    if (OpenedByItsArea(name)) continue;
    // Said once, whatever else is true of it: nothing reads it.
    std::string area = AreaTextFromName(name);
    bool cut = false;
    std::string opens = AreaFileNameFor("", area, &cut);
    bool beside = std::find(found.begin(), found.end(), opens) != found.end();
    findings.push_back({area, /*note=*/false,
                        beside ? name + " lies beside " + opens + ": area " + area +
                                     " always opens " + opens + ", so " + name +
                                     " is never used"
                               : name + " is never used: area " + area + " opens " + opens +
                                     ", which is not there"});
  }
  for (const ListedFile& f : ListOrder(found, style)) {
    if (f.opened && !f.hidden.empty()) {
      findings.push_back(
          {f.area_text, /*note=*/false, f.name + " is left out of the list: " + f.hidden});
    }
  }
  return findings;
}

std::string CaseOnlyNote(std::string_view dos_dir, const std::vector<std::string>& host_parts) {
  std::vector<std::string> written;
  std::size_t i = 0;
  while (i < dos_dir.size()) {
    while (i < dos_dir.size() && (dos_dir[i] == '\\' || dos_dir[i] == '/')) ++i;
    std::size_t start = i;
    while (i < dos_dir.size() && dos_dir[i] != '\\' && dos_dir[i] != '/') ++i;
    std::string part(dos_dir.substr(start, i - start));
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!written.empty()) written.pop_back();
      continue;
    }
    written.push_back(part);
  }
  if (written.size() > host_parts.size()) return "";
  std::size_t offset = host_parts.size() - written.size();
  bool differs = false;
  std::string as_written, on_disk;
  for (std::size_t k = 0; k < written.size(); ++k) {
    const std::string& host = host_parts[offset + k];
    differs |= host != written[k];
    if (k > 0) {
      as_written += '\\';
      on_disk += '\\';
    }
    as_written += written[k];
    on_disk += host;
  }
  return differs ? as_written + " is " + on_disk + " on disk, found only by ignoring case" : "";
}

std::vector<Finding> SharedDirectories(
    const std::vector<std::pair<std::string, std::string>>& area_dirs) {
  std::map<std::string, std::string> first;
  std::vector<Finding> findings;
  for (const auto& [area, dir] : area_dirs) {
    auto [it, fresh] = first.try_emplace(dir, area);
    if (!fresh) {
      findings.push_back({area, /*note=*/false,
                          "leads to the same directory as area " + it->second + " (" + dir + ")"});
    }
  }
  return findings;
}

}  // namespace zarn
