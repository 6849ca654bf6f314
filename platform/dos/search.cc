// Directory search on DOS: find first (4Eh) and find next (4Fh) on a disk
// transfer area of the program's own (1Ah), attribute mask 63, so hidden,
// system and directory entries match as well. Names come as the directory
// holds them.
#include "platform/search.h"

#include "platform/dos/runtime/dos.h"
#include "platform/dos/dos_name.h"
#include "platform/lookups.h"
#include "platform/memory.h"

namespace zarn {
namespace {

constexpr uint16_t kEveryAttribute = 63;
constexpr std::size_t kDtaNameOffset = 0x1E;

// The search under way: DOS keeps its state in the DTA between calls. The
// one instance, as the program has one DTA.
struct Search {
  char dta[128];
  SearchEntry entry;  // the last one found
};
Search g_search;

void UseOurDta() {
  dos::Regs r;
  r.ax = 0x1A00;
  r.dx = dos::Near(g_search.dta);
  dos::Dos(r);
}

int Found(const dos::Regs& r) {
  if (r.carry) return r.ax;
  const char* name = g_search.dta + kDtaNameOffset;
  std::size_t n = 0;
  while (n < 13 && name[n] != '\0') ++n;
  g_search.entry.name.assign(name, n);
  return kSearchFound;
}

}  // namespace

int SearchFirst(std::string_view pattern, IoError* why) {
  UseOurDta();
  DosName<kDosNameMax> name(pattern);
  dos::Regs r;
  int status = kDosNameTooLong;
  // Once memory ran out, a loop over the matches stops: a search that
  // could not be made.
  if (MemoryRanOut()) {
    status = kCodeOutOfMemory;
  } else if (name.fits) {
    r.ax = 0x4E00;
    r.cx = kEveryAttribute;
    r.dx = dos::Near(name.text);
    dos::Dos(r);
    status = Found(r);
  }
  if (status != kSearchFound && why != nullptr) {
    // A search DOS could not make (access denied, a drive whose critical
    // error was failed) is told apart from one that found nothing.
    *why = SearchFailed(status) ? IoFailure(IoStage::kSearch, status, "", "DOS could not search")
                                : IoFailure(IoStage::kNone, status, "", "DOS found nothing");
  }
  return status;
}

int SearchNext() {
  if (MemoryRanOut()) return kCodeOutOfMemory;
  UseOurDta();
  dos::Regs r;
  r.ax = 0x4F00;
  dos::Dos(r);
  return Found(r);
}

const SearchEntry& FoundEntry() { return g_search.entry; }

int SearchAny(std::string_view pattern, IoError* why) { return SearchFirst(pattern, why); }

}  // namespace zarn

namespace zarn {

// DOS looks at the disk afresh on every call: there is nothing to forget.
void ForgetLookups() {}

}  // namespace zarn
