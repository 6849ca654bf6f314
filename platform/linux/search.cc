#include "platform/search.h"

#include "platform/letters.h"
#include "platform/linux/drive_table.h"
#include "platform/linux/host_names.h"
#include "platform/linux/resolve.h"
#include "platform/memory.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

// The search under way, as FindFirst kept it in the DTA between calls: the
// one instance, as a DOS program had one DTA.
struct Search {
  std::vector<std::string> found;  // every match, in the order they are given
  std::size_t next = 0;
  SearchEntry entry;  // the last one given
};
Search g_search;

int Deliver() {
  if (g_search.next >= g_search.found.size()) return kSearchNoMoreFiles;
  g_search.entry.name = g_search.found[g_search.next++];
  return kSearchFound;
}

void Tell(IoError* why, IoError e) {
  if (why != nullptr) *why = std::move(e);
}

// The status of a search that met `code` on its way: a directory that is
// not there holds nothing; one that could not be read is a search that
// could not be made, with that code.
int StatusOf(int code) { return code == 2 || code == 3 || code == 15 ? kSearchPathNotFound : code; }

// The directory a search looks in, or the status that says it leads nowhere.
int StartSearch(std::string_view pattern, Resolved* r, IoError* why) {
  g_search.found.clear();
  g_search.next = 0;
  *r = Resolve(RunDrives(), pattern, Leaf::kPattern);
  if (r->code != 0) {
    Tell(why, IoFailure(IoStage::kOpen, r->code, r->host_path, r->reason));
    return StatusOf(r->code);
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
  int status = StatusOf(e.code);
  Tell(why, std::move(e));
  return status;
}

int FirstMatch(std::string_view pattern, IoError* why) {
  Resolved r;
  if (int status = StartSearch(pattern, &r, why); status != kSearchFound) return status;
  if (!HasWildcards(r.leaf)) {
    std::string found;
    bool is_directory = false;
    IoError failure;
    if (FindHostName(r.host_path, r.leaf, &found, &is_directory, &failure)) {
      g_search.found.push_back(UpperAscii(found));
    } else if (failure.failed()) {
      return Unreadable(std::move(failure), why);
    }
  } else if (IoError e = ListMatching(r.host_path, r.leaf, &g_search.found); e.failed()) {
    return Unreadable(std::move(e), why);
  }
  if (g_search.found.empty()) return NothingFound(r, why);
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

// Names the pattern in `*why`, and marks a search that could not be made.
int Told(int status, std::string_view pattern, IoError* why) {
  if (status != kSearchFound && why != nullptr) {
    why->name = pattern;
    if (SearchFailed(status)) why->stage = IoStage::kSearch;
  }
  return status;
}

}  // namespace

// A loop over the matches stops once memory ran out, as DOS's would at a
// search it could not make.
int SearchNext() { return MemoryRanOut() ? kCodeOutOfMemory : Deliver(); }

const SearchEntry& FoundEntry() { return g_search.entry; }

int SearchFirst(std::string_view pattern, IoError* why) {
  return Told(FirstMatch(pattern, why), pattern, why);
}

int SearchAny(std::string_view pattern, IoError* why) {
  return Told(AnyMatch(pattern, why), pattern, why);
}

}  // namespace zarn
