// Out of memory on DOS: the runtime's heap gives the reserve back itself
// (malloc and operator new, platform/dos/runtime/heap.cc), and ends the
// program as the last resort when it is spent (dos::OutOfMemory: the report
// on standard output, then exit, whose hooks give the break key back to
// DOS). The heap is 16 KB, a 255-area list peaks at 12.5 KB of it: the
// reserve is only what the run needs to reach its end.
#include "platform/memory.h"

#include "platform/dos/runtime/heap.h"

namespace zarn {

static_assert(kStatusOutOfMemory == dos::kOutOfMemoryStatus &&
              kOutOfMemoryReport == std::string_view(dos::kOutOfMemoryLine));

void WatchForOutOfMemory(std::string_view) { dos::SetAsideReserve(1024); }

bool MemoryRanOut() { return dos::HeapRanOut(); }

}  // namespace zarn
