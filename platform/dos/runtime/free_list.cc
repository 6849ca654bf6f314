/*
 * A first-fit heap over one span of memory, with a reserve held back for when it runs out. Free
 * blocks form a list in address order, which lets a released block merge with its neighbours. A
 * block's size includes its header, and Init must come before the other calls.
 */
#include "platform/dos/runtime/free_list.h"

#include <stdint.h>

namespace dos {

void FreeList::Init(char* begin, char* end) {
  uintptr_t b = (reinterpret_cast<uintptr_t>(begin) + kAlign - 1) & ~(kAlign - 1);
  uintptr_t e = reinterpret_cast<uintptr_t>(end) & ~(kAlign - 1);
  free_ = nullptr;
  size_ = 0;
  in_use_ = 0;
  peak_ = 0;
  reserve_ = nullptr;
  ran_out_ = false;
  if (e < b + 2 * kHeader) return;
  free_ = reinterpret_cast<Block*>(b);
  free_->size = e - b;
  free_->next = nullptr;
  size_ = e - b;
}

void* FreeList::Allocate(size_t n) {
  // Also keeps the rounding below from overflowing on a huge n.
  if (n > size_) return nullptr;
  size_t need = (n + kHeader + kAlign - 1) & ~(kAlign - 1);
  if (need < 2 * kHeader) need = 2 * kHeader;
  for (Block** link = &free_; *link != nullptr; link = &(*link)->next) {
    Block* b = *link;
    if (b->size < need) continue;
    // A remainder too small to be a block stays with this one, so the accounts use b->size, not
    // need; Release subtracts the same figure.
    if (b->size - need >= 2 * kHeader) {
      auto* rest = reinterpret_cast<Block*>(reinterpret_cast<char*>(b) + need);
      rest->size = b->size - need;
      rest->next = b->next;
      *link = rest;
      b->size = need;
    } else {
      *link = b->next;
    }
    in_use_ += b->size;
    if (in_use_ > peak_) peak_ = in_use_;
    return reinterpret_cast<char*>(b) + kHeader;
  }
  return nullptr;
}

void FreeList::Release(void* p) {
  if (p == nullptr) return;
  auto* b = reinterpret_cast<Block*>(static_cast<char*>(p) - kHeader);
  auto end_of = [](Block* x) { return reinterpret_cast<char*>(x) + x->size; };
  in_use_ -= b->size;
  Block* prev = nullptr;
  Block* next = free_;
  while (next != nullptr && next < b) {
    prev = next;
    next = next->next;
  }
  // The following block is merged first, so the preceding one can take in both: freeing 32-64
  // between free 0-32 and 64-96 leaves one block of 96 bytes.
  if (next != nullptr && end_of(b) == reinterpret_cast<char*>(next)) {
    b->size += next->size;
    next = next->next;
  }
  b->next = next;
  if (prev != nullptr && end_of(prev) == reinterpret_cast<char*>(b)) {
    prev->size += b->size;
    prev->next = next;
  } else if (prev != nullptr) {
    prev->next = b;
  } else {
    free_ = b;
  }
}

void FreeList::SetAside(size_t n) {
  // The old reserve goes back first, so its space can serve the new one.
  Release(reserve_);
  reserve_ = Allocate(n);
}

void* FreeList::AllocateOrSpend(size_t n) {
  void* p = Allocate(n);
  if (p != nullptr || reserve_ == nullptr) return p;
  Release(reserve_);
  reserve_ = nullptr;
  // Set even if the retry fails; with the reserve now null, later failures return at once.
  ran_out_ = true;
  return Allocate(n);
}

size_t FreeList::LargestFree() const {
  size_t largest = 0;
  for (Block* b = free_; b != nullptr; b = b->next) {
    if (b->size > largest) largest = b->size;
  }
  return largest;
}

size_t FreeList::FreeBlocks() const {
  size_t n = 0;
  for (Block* b = free_; b != nullptr; b = b->next) ++n;
  return n;
}

}  // namespace dos
