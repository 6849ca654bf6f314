#include "areas/area_file.h"

#include <algorithm>
#include <utility>

#include "areas/verdict.h"
#include "platform/files.h"
#include "platform/letters.h"
#include "platform/search.h"
#include "platform/text.h"

namespace zarn {
namespace {

// Whether `area_text` names one AreaFile in the system directory: a
// wildcard would pick some other area's file, and a separator or drive
// would lead out of the system directory.
bool NamesOneAreaFile(std::string_view area_text) {
  return area_text.find_first_of("*?\\/:") == std::string_view::npos;
}

}  // namespace

std::string SystemPathFrom(std::string_view system_area, bool* cut) {
  std::string system_path(Keep(system_area, kTextMax));
  bool whole = system_area.size() <= kTextMax;
  bool slashes = system_area.find('/') != std::string_view::npos &&
                 system_area.find('\\') == std::string_view::npos;
  const char separator = slashes ? '/' : '\\';
  if (system_path.empty() || system_path.back() != separator) {
    whole &= AppendText(system_path, std::string_view(&separator, 1));
  }
  *cut = !whole;
  return system_path;
}

std::string AreaFilePatternIn(std::string_view system_path, bool* cut) {
  std::string pattern(system_path);
  *cut = !AppendText(pattern, kAreaFilePattern);
  return pattern;
}

bool HasDrive(std::string_view area_path) { return area_path.size() >= 2 && area_path[1] == ':'; }

std::string AreaFileNameFor(std::string_view system_path, std::string_view area_text,
                            bool* cut) {
  std::string name(Keep(system_path, kTextMax));
  bool whole = system_path.size() <= kTextMax;
  whole &= AppendText(name, "SYSTEM");
  whole &= AppendText(name, AreaTextOf(area_text));
  whole &= AppendText(name, ".BBS");
  *cut = !whole;
  return name;
}

bool FindAreaFile(std::string_view system_path, bool name_cut, std::string_view area_text,
                  std::string* name, IoError* why) {
  bool cut = false;
  *name = AreaFileNameFor(system_path, area_text, &cut);
  cut |= name_cut;
  // A name cut to fit is not the name given, so it finds nothing.
  if (cut || !NamesOneAreaFile(area_text)) {
    if (why != nullptr) {
      *why = cut ? CutName(*name)
                 : Named(IoFailure(IoStage::kNone, kSearchNoMoreFiles, "",
                                   "an area text holding *, ?, \\, / or : names no area file"),
                         *name);
    }
    return false;
  }
  return SearchFirst(*name, why) == kSearchFound;
}

std::vector<std::string> AreaFilesFound(std::string_view system_path) {
  bool cut = false;
  std::string pattern = AreaFilePatternIn(system_path, &cut);
  std::vector<std::string> names;
  if (cut) return names;
  for (int status = SearchFirst(pattern); status == kSearchFound; status = SearchNext()) {
    names.push_back(FoundEntry().name);
  }
  return names;
}

std::vector<std::string> AreaTextsFound(std::string_view system_path) {
  std::vector<std::string> texts;
  for (const std::string& name : AreaFilesFound(system_path)) {
    if (OpenedByItsArea(name)) texts.push_back(AreaTextFromName(name));
  }
  return texts;
}

IoError ReadAreaPath(std::string_view name, std::string* area_path) {
  std::string record;
  if (IoError e = ReadRecord(name, kAreaRecordSize, &record); e.failed()) return e;
  *area_path = AreaPathOf(record);
  return {};
}

std::string AreaPathOf(std::string_view record) {
  std::string text;
  if (record.size() > kAreaPathOffset) text = record.substr(kAreaPathOffset, kAreaPathSize);
  text.resize(kAreaPathSize, '\0');
  return text;
}

std::string AreaTextFromName(std::string_view name) {
  std::string_view pair = name.substr(std::min<std::size_t>(6, name.size()), 2);
  if (pair == ".B") return "0";
  if (pair.size() == 2 && pair[1] == '.') return std::string(pair.substr(0, 1));
  return std::string(pair);
}

bool OpenedByItsArea(std::string_view name) {
  bool cut = false;
  return EqualsIgnoringCase(AreaFileNameFor("", AreaTextFromName(name), &cut), name);
}

std::optional<std::string> DirectoryPartOf(std::string_view area_path) {
  std::size_t last = area_path.rfind('\\');
  if (last == std::string_view::npos) return std::nullopt;
  return std::string(area_path.substr(0, last));
}

IoError ReadAreaDescription(std::string_view dir, std::string* description) {
  std::string name(dir.substr(0, dir.find('\0')));
  if (!name.empty() && name.back() != ':') name += '\\';
  name += "dir.bbs";
  return ReadFirstLine(name, kDescriptionMax, description);
}

LocatedArea LocateAreaFile(std::string area_file) {
  LocatedArea a;
  a.area_file = std::move(area_file);
  if (IoError e = ReadAreaPath(a.area_file, &a.area_path); e.failed()) {
    a.fault = AreaFault::kUnreadable;
    a.error = std::move(e);
    return a;
  }
  if (!HasDrive(a.area_path)) {
    a.fault = AreaFault::kNoDrive;
    return a;
  }
  std::optional<std::string> directory = DirectoryPartOf(a.area_path);
  if (!directory) {
    a.fault = AreaFault::kNoDirectory;
    return a;
  }
  a.directory = std::move(*directory);
  return a;
}

}  // namespace zarn
