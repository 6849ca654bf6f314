#include "platform/search.h"

#include "platform/letters.h"
#include "platform/linux/drive_table.h"
#include "platform/linux/host_names.h"
#include "platform/linux/resolve.h"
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

void Tell(IoError* why, IoError e) {
  if (why != nullptr) *why = std::move(e);
}

// The directory a search looks in, or the status that says it leads nowhere.
int StartSearch(std::string_view pattern, Resolved* r, IoError* why) {
  g_found.clear();
  g_next = 0;
  *r = Resolve(RunDrives(), pattern, Leaf::kPattern);
  if (r->code != 0) {
    Tell(why, IoFailure(IoStage::kOpen, r->code, r->host_path, r->reason));
    return kSearchPathNotFound;
  }
  if (!IsDosName(r->leaf, /*wildcards=*/true)) {
    Tell(why, IoFailure(IoStage::kNone, kSearchNoMoreFiles, r->host_path,
                     "\"" + r->leaf + "\" is not an 8.3 name"));
    return kSearchNoMoreFiles;
  }
  return kSearchFound;
}

int NothingFound(const Resolved& r, IoError* why) {
  Tell(why, IoFailure(IoStage::kNone, kSearchNoMoreFiles, r.host_path,
                   "no entry there matches " + r.leaf));
  return kSearchNoMoreFiles;
}

int Unreadable(IoError e, IoError* why) {
  Tell(why, std::move(e));
  return kSearchPathNotFound;
}

int FirstMatch(std::string_view pattern, IoError* why) {
  Resolved r;
  if (int status = StartSearch(pattern, &r, why); status != kSearchFound) return status;
  if (!HasWildcards(r.leaf)) {
    std::string found;
    bool is_directory = false;
    if (FindHostName(r.host_path, r.leaf, &found, &is_directory)) {
      g_found.push_back(UpperAscii(found));
    }
  } else if (IoError e = ListMatching(r.host_path, r.leaf, &g_found); e.failed()) {
    return Unreadable(std::move(e), why);
  }
  if (g_found.empty()) return NothingFound(r, why);
  return Deliver();
}

int AnyMatch(std::string_view pattern, IoError* why) {
  Resolved r;
  if (int status = StartSearch(pattern, &r, why); status != kSearchFound) return status;
  bool any = false;
  if (IoError e = AnyMatching(r.host_path, r.leaf, &any); e.failed()) {
    return Unreadable(std::move(e), why);
  }
  return any ? kSearchFound : NothingFound(r, why);
}

}  // namespace

int SearchFirst(std::string_view pattern, IoError* why) {
  int status = FirstMatch(pattern, why);
  if (status != kSearchFound && why != nullptr) why->name = pattern;
  return status;
}

int SearchNext() { return Deliver(); }

const SearchEntry& FoundEntry() { return g_entry; }

int SearchAny(std::string_view pattern, IoError* why) {
  int status = AnyMatch(pattern, why);
  if (status != kSearchFound && why != nullptr) why->name = pattern;
  return status;
}

}  // namespace zarn
