#include "areas/area_file.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/search.h"
#include "platform/text.h"

namespace zarn {
namespace {

std::string g_record(kAreaRecordSize, '\0');

}  // namespace

std::string AreaFileNameFor(std::string_view system_path, std::string_view area_text,
                            bool* cut) {
  std::string name(Keep(system_path, kTextMax));
  bool whole = system_path.size() <= kTextMax;
  whole &= AppendText(name, "SYSTEM");
  whole &= AppendText(name, area_text == "0" ? "" : area_text);
  whole &= AppendText(name, ".BBS");
  *cut = !whole;
  return name;
}

bool NamesOneAreaFile(std::string_view area_text) {
  return area_text.find_first_of("*?\\/:") == std::string_view::npos;
}

bool FindAreaFile(std::string_view system_path, bool name_cut, std::string_view area_text,
                  std::string* name, IoError* why) {
  bool cut = false;
  *name = AreaFileNameFor(system_path, area_text, &cut);
  cut |= name_cut;
  // A name cut to fit is not the name given, so it finds nothing.
  if (cut || !NamesOneAreaFile(area_text)) {
    if (why != nullptr) {
      *why = Failed(IoStage::kNone, kSearchNoMoreFiles, "",
                    cut ? "the name is longer than 255 characters"
                        : "an area text holding *, ?, \\, / or : names no area file");
    }
    return false;
  }
  return SearchFirst(*name, why) == kSearchFound;
}

std::vector<std::string> AreaFilesFound(std::string_view pattern) {
  std::vector<std::string> names;
  for (int status = SearchFirst(pattern); status == kSearchFound; status = SearchNext()) {
    names.push_back(FoundEntry().name);
  }
  return names;
}

std::vector<std::string> AreaTextsFound(std::string_view pattern) {
  std::vector<std::string> texts;
  for (const std::string& name : AreaFilesFound(pattern)) texts.push_back(AreaTextFromName(name));
  return texts;
}

IoError ReadAreaRecord(std::string_view name) {
  return ReadRecord(name, kAreaRecordSize, &g_record);
}

std::string AreaPathText() { return AreaPathOf(g_record); }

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

IoError ReadAreaDescription(std::string* description) {
  return ReadFirstLine("dir.bbs", kDescriptionMax, description);
}

}  // namespace zarn
