#include "platform/search.h"

#include "platform/drives.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

std::vector<std::string> g_found;
std::size_t g_next = 0;
SearchEntry g_entry;

int Deliver() {
  if (g_next >= g_found.size()) return kSearchNoMoreFiles;
  g_entry.name = g_found[g_next++];
  return kSearchFound;
}

}  // namespace

int SearchFirst(std::string_view pattern) {
  g_found.clear();
  g_next = 0;
  Resolved r = Resolve(RunDrives(), pattern, Leaf::kPattern);
  if (r.code != 0) return kSearchPathNotFound;
  if (!IsDosName(r.leaf, true)) return kSearchNoMoreFiles;
  // A name without wildcards is looked up as such: found without reading
  // the directory when it exists as written.
  std::string found;
  bool is_directory = false;
  if (!HasWildcards(r.leaf)) {
    if (FindHostName(r.host_path, r.leaf, &found, &is_directory)) {
      g_found.push_back(UpperAscii(found));
    }
  } else {
    g_found = ListMatching(r.host_path, r.leaf);
  }
  return Deliver();
}

int SearchNext() { return Deliver(); }

const SearchEntry& FoundEntry() { return g_entry; }

}  // namespace zarn
