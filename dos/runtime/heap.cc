// operator new and delete over the heap that exe.ld leaves between .bss and
// the stack, all in the data segment: a free list in address order, first
// fit, a freed block merged with free neighbours on either side. Strings and
// vectors grow by doubling and free the old buffer only after the copy, so
// merging is what keeps the 255-area catalogue from fragmenting the heap.
#include <stddef.h>
#include <stdint.h>

#include <new>

#include "dos/runtime/dos.h"
#include "dos/runtime/heap.h"

extern "C" {
extern char __heap_start[];
extern char __heap_end[];
}

namespace {

struct Block {
  size_t size;  // the whole block, header included; a multiple of kAlign
  Block* next;  // the next free block (free blocks only)
};

constexpr size_t kAlign = 8;
constexpr size_t kHeader = sizeof(Block);  // 8: the payload stays 8-aligned

Block* g_free = nullptr;
bool g_started = false;
size_t g_in_use = 0;
size_t g_peak = 0;

void Start() {
  uintptr_t begin = (reinterpret_cast<uintptr_t>(__heap_start) + kAlign - 1) & ~(kAlign - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(__heap_end) & ~(kAlign - 1);
  g_free = reinterpret_cast<Block*>(begin);
  g_free->size = end - begin;
  g_free->next = nullptr;
  g_started = true;
}

void* Allocate(size_t n) {
  if (!g_started) Start();
  if (n > 0xFFF0) return nullptr;
  size_t need = (n + kHeader + kAlign - 1) & ~(kAlign - 1);
  if (need < 2 * kHeader) need = 2 * kHeader;
  for (Block** link = &g_free; *link != nullptr; link = &(*link)->next) {
    Block* b = *link;
    if (b->size < need) continue;
    if (b->size - need >= 2 * kHeader) {
      auto* rest = reinterpret_cast<Block*>(reinterpret_cast<char*>(b) + need);
      rest->size = b->size - need;
      rest->next = b->next;
      *link = rest;
      b->size = need;
    } else {
      *link = b->next;
    }
    g_in_use += b->size;
    if (g_in_use > g_peak) g_peak = g_in_use;
    return reinterpret_cast<char*>(b) + kHeader;
  }
  return nullptr;
}

char* EndOf(Block* b) { return reinterpret_cast<char*>(b) + b->size; }

void Release(void* p) {
  if (p == nullptr) return;
  auto* b = reinterpret_cast<Block*>(static_cast<char*>(p) - kHeader);
  g_in_use -= b->size;
  Block* prev = nullptr;
  Block* next = g_free;
  while (next != nullptr && next < b) {
    prev = next;
    next = next->next;
  }
  if (next != nullptr && EndOf(b) == reinterpret_cast<char*>(next)) {
    b->size += next->size;
    next = next->next;
  }
  b->next = next;
  if (prev != nullptr && EndOf(prev) == reinterpret_cast<char*>(b)) {
    prev->size += b->size;
    prev->next = next;
  } else if (prev != nullptr) {
    prev->next = b;
  } else {
    g_free = b;
  }
}

}  // namespace

namespace dos {

HeapFigures HeapUse() {
  HeapFigures f;
  f.size = static_cast<size_t>(__heap_end - __heap_start);
  f.in_use = g_in_use;
  f.peak = g_peak;
  return f;
}

}  // namespace dos

extern "C" void* malloc(size_t n) { return Allocate(n); }
extern "C" void free(void* p) { Release(p); }

void* operator new(size_t n) {
  void* p = Allocate(n);
  if (p == nullptr) dos::OutOfMemory();
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
