// Out of memory on DOS: the runtime's operator new ends the program itself
// when the heap is full (dos::OutOfMemory: the report on standard output,
// then exit, whose hooks give the break key back to DOS), so there is
// nothing to install.
#include "platform/memory.h"

#include "platform/dos/runtime/heap.h"

namespace zarn {

static_assert(kStatusOutOfMemory == dos::kOutOfMemoryStatus &&
              kOutOfMemoryReport == std::string_view(dos::kOutOfMemoryLine));

void WatchForOutOfMemory(std::string_view) {}

}  // namespace zarn
