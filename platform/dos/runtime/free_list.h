// The heap's bookkeeping, apart from where its memory lies, so that it can
// be tested on the host: a free list in address order, first fit, a freed
// block merged with free neighbours on either side.
#pragma once

#include <stddef.h>

namespace dos {

class FreeList {
 public:
  /// Takes [begin, end) as the heap; all of it free.
  void Init(char* begin, char* end);
  /// A block of at least `n` bytes, aligned to 8, or nullptr.
  void* Allocate(size_t n);
  /// Gives back a block from Allocate; nullptr is ignored.
  void Release(void* p);

  /// Sets `n` bytes aside, for AllocateOrSpend to give back when the heap
  /// is full.
  void SetAside(size_t n);
  /// Allocate; when nothing fits, the block set aside is given back
  /// (ran_out() turns true) and the allocation made again. nullptr only
  /// when that was spent already or is not enough: the last resort's turn.
  void* AllocateOrSpend(size_t n);
  /// Whether AllocateOrSpend has given the block set aside back.
  bool ran_out() const { return ran_out_; }

  size_t size() const { return size_; }
  size_t in_use() const { return in_use_; }  // headers included
  size_t peak() const { return peak_; }
  /// The largest block Allocate could hand out now, header included.
  size_t LargestFree() const;
  /// Free blocks in the list: 1 when everything freed has merged again.
  size_t FreeBlocks() const;

 private:
  struct Block {
    size_t size;  // the whole block, header included; a multiple of kAlign
    Block* next;  // the next free block (free blocks only)
  };
  static constexpr size_t kAlign = 8;
  static constexpr size_t kHeader = (sizeof(Block) + kAlign - 1) & ~(kAlign - 1);

  Block* free_ = nullptr;
  size_t size_ = 0;
  size_t in_use_ = 0;
  size_t peak_ = 0;
  void* reserve_ = nullptr;
  bool ran_out_ = false;
};

}  // namespace dos
