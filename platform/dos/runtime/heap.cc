// operator new and delete over the heap that exe.ld leaves between .bss and
// the stack, all in the data segment (the bookkeeping: free_list.h).
// Strings and vectors grow by doubling and free the old buffer only after
// the copy, so merging freed neighbours is what keeps the 255-area
// catalogue from fragmenting the heap.
#include <stddef.h>

#include <new>

#include "platform/dos/runtime/free_list.h"
#include "platform/dos/runtime/heap.h"

extern "C" {
extern char __heap_start[];
extern char __heap_end[];
}

namespace {

dos::FreeList g_heap;
bool g_started = false;

dos::FreeList& Heap() {
  if (!g_started) {
    g_heap.Init(__heap_start, __heap_end);
    g_started = true;
  }
  return g_heap;
}

}  // namespace

namespace dos {

HeapFigures HeapUse() {
  HeapFigures f;
  f.size = Heap().size();
  f.in_use = Heap().in_use();
  f.peak = Heap().peak();
  return f;
}

void SetAsideReserve(size_t n) { Heap().SetAside(n); }

bool HeapRanOut() { return Heap().ran_out(); }

}  // namespace dos

extern "C" void* malloc(size_t n) noexcept { return Heap().AllocateOrSpend(n); }
extern "C" void free(void* p) noexcept { Heap().Release(p); }

void* operator new(size_t n) {
  void* p = Heap().AllocateOrSpend(n);
  if (p == nullptr) dos::OutOfMemory();  // the last resort
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { Heap().Release(p); }
void operator delete[](void* p) noexcept { Heap().Release(p); }
void operator delete(void* p, size_t) noexcept { Heap().Release(p); }
void operator delete[](void* p, size_t) noexcept { Heap().Release(p); }
