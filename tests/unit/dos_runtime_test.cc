// The pieces of the DOS programs' own runtime that do not need DOS: the
// heap's free list and snprintf's formatting, tested on the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/runtime/format.h"
#include "platform/dos/runtime/free_list.h"

namespace {

std::string Format(const char* format, ...) {
  char buf[128];
  va_list args;
  va_start(args, format);
  int n = dos::FormatV(buf, sizeof buf, format, args);
  va_end(args);
  EXPECT_GE(n, 0) << format;
  return buf;
}

std::string HostFormat(const char* format, ...) {
  char buf[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

// Every conversion the programs use gives what the C library gives.
TEST(DosFormat, AgreesWithTheCLibrary) {
  for (int v : {0, 2, 15, 100, 255, -7, 12345}) {
    for (const char* f : {"%d", "%03d", "%5d", "%-5d|", "%i", "%u", "%x", "%02X", "%04X"}) {
      EXPECT_EQ(Format(f, v), HostFormat(f, v)) << f << " " << v;
    }
  }
  const char* location = "0004:0002 and more";
  EXPECT_EQ(Format("Runtime error %03d at %.9s.", 3, location), "Runtime error 003 at 0004:0002.");
  EXPECT_EQ(Format("\\x%02X", 0x1B), "\\x1B");
  for (const char* f : {"%s", "%8s|", "%-8s|", "%.3s", "%.*s"}) {
    if (std::string(f) == "%.*s") {
      EXPECT_EQ(Format(f, 2, "abc"), "ab");
    } else {
      EXPECT_EQ(Format(f, "abc"), HostFormat(f, "abc")) << f;
    }
  }
  EXPECT_EQ(Format("%c%%%c", 'a', 'b'), "a%b");
  EXPECT_EQ(Format("%ld %zu", 70000L, static_cast<size_t>(9)), "70000 9");
}

int FormatInto(char* buf, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = dos::FormatV(buf, size, format, args);
  va_end(args);
  return n;
}

TEST(DosFormat, CutsToTheBufferAndCountsTheWhole) {
  char buf[6];
  EXPECT_EQ(FormatInto(buf, sizeof buf, "%s", "abcdefgh"), 8);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(FormatInto(buf, sizeof buf, "%d", 42), 2);
  EXPECT_STREQ(buf, "42");
  EXPECT_EQ(FormatInto(buf, sizeof buf, "%q"), -1);
}

struct Arena {
  alignas(16) char bytes[4096];
  dos::FreeList heap;
  Arena() { heap.Init(bytes + 3, bytes + sizeof bytes); }
};

TEST(DosHeap, BlocksAreAlignedDisjointAndInTheArena) {
  Arena a;
  std::vector<std::pair<char*, size_t>> blocks;
  for (size_t n : {1u, 7u, 8u, 9u, 100u, 0u, 33u}) {
    auto* p = static_cast<char*>(a.heap.Allocate(n));
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    EXPECT_GE(p, a.bytes);
    EXPECT_LE(p + n, a.bytes + sizeof a.bytes);
    std::fill(p, p + n, static_cast<char>(n));
    blocks.emplace_back(p, n);
  }
  std::sort(blocks.begin(), blocks.end());
  for (size_t i = 1; i < blocks.size(); ++i) {
    EXPECT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first);
  }
  for (auto& [p, n] : blocks) {
    EXPECT_EQ(std::count(p, p + n, static_cast<char>(n)), static_cast<long>(n));
  }
}

// Freed neighbours merge, whatever the order they are freed in, so that
// the whole heap is one block again and can be handed out whole.
TEST(DosHeap, FreedNeighboursMergeInAnyOrder) {
  std::mt19937 random(17);
  for (int round = 0; round < 50; ++round) {
    Arena a;
    size_t whole = a.heap.LargestFree();
    std::vector<void*> blocks;
    for (void* p; (p = a.heap.Allocate(random() % 90)) != nullptr;) blocks.push_back(p);
    EXPECT_GT(blocks.size(), 20u);
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (void* p : blocks) a.heap.Release(p);
    EXPECT_EQ(a.heap.FreeBlocks(), 1u);
    EXPECT_EQ(a.heap.LargestFree(), whole);
    EXPECT_EQ(a.heap.in_use(), 0u);
    EXPECT_NE(a.heap.Allocate(whole - 64), nullptr);
  }
}

// A string growing by doubling frees each old buffer only after the copy.
// Round after round, the heap must find room for the next size in what the
// freed buffers leave: without merging, the small pieces would clog it.
TEST(DosHeap, GrowthByDoublingRoundAfterRound) {
  Arena a;
  void* keep = a.heap.Allocate(40);
  for (int round = 0; round < 40; ++round) {
    size_t size = 16;
    void* buffer = a.heap.Allocate(size);
    while (size < 1024) {
      void* bigger = a.heap.Allocate(size * 2);
      ASSERT_NE(bigger, nullptr) << "round " << round << ", " << size * 2 << " bytes";
      a.heap.Release(buffer);
      buffer = bigger;
      size *= 2;
    }
    a.heap.Release(buffer);
  }
  a.heap.Release(keep);
  EXPECT_EQ(a.heap.FreeBlocks(), 1u);
  EXPECT_GE(a.heap.peak(), 1536u);
}

// The reserve: the first allocation that finds the heap full gets the
// block set aside back and succeeds; once that is spent, a full heap gives
// nullptr again (the last resort's turn), and the state stays.
TEST(DosHeap, TheReserveIsSpentOnceWhenTheHeapIsFull) {
  Arena a;
  a.heap.SetAside(1024);
  EXPECT_FALSE(a.heap.ran_out());
  std::vector<void*> kept;
  while (void* p = a.heap.Allocate(256)) kept.push_back(p);
  ASSERT_FALSE(kept.empty());
  EXPECT_FALSE(a.heap.ran_out()) << "Allocate alone never spends the reserve";

  void* from_reserve = a.heap.AllocateOrSpend(512);
  ASSERT_NE(from_reserve, nullptr);
  EXPECT_TRUE(a.heap.ran_out());
  void* rest = a.heap.AllocateOrSpend(256);
  EXPECT_NE(rest, nullptr) << "what the reserve left over is still there";
  EXPECT_EQ(a.heap.AllocateOrSpend(1024), nullptr);
  EXPECT_TRUE(a.heap.ran_out());

  // Everything given back merges whole again, the reserve's block too.
  for (void* p : kept) a.heap.Release(p);
  a.heap.Release(from_reserve);
  a.heap.Release(rest);
  EXPECT_EQ(a.heap.in_use(), 0u);
  EXPECT_EQ(a.heap.FreeBlocks(), 1u);
  EXPECT_TRUE(a.heap.ran_out());
}

TEST(DosHeap, TooBigOrFullGivesNull) {
  Arena a;
  EXPECT_EQ(a.heap.Allocate(5000), nullptr);
  EXPECT_NE(a.heap.Allocate(3000), nullptr);
  EXPECT_EQ(a.heap.Allocate(2000), nullptr);
  a.heap.Release(nullptr);
}

}  // namespace
