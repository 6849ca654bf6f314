// The out-of-memory handler alone, in a child process: the first allocation
// that fails gives the reserve back and is made again, so the child goes on
// and ends its own way; one that fails with the reserve spent meets the last
// resort, which ends the process with its status and its two lines. Nothing
// is ever thrown.
#include "platform/memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/address_space.h"

namespace zarn {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

struct Ended {
  int status = -1;  // the exit status; -1 ended by a signal
  std::string out, err;
};

// Runs `child` in a child process whose standard output and error are
// caught; the child's end is its own (`child` returns its exit status).
Ended InChild(const std::function<int()>& child) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    _exit(child());
  }
  close(out[1]);
  close(err[1]);
  Ended ended;
  ended.out = ReadAll(out[0]);
  ended.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  return ended;
}

// A chain of blocks, kept where the compiler cannot drop them: each
// allocation counts against the cap, and the chain needs no memory of its
// own.
struct Block {
  Block* next;
  char fill[16 * 1024 - sizeof(Block*)];
};
Block* g_kept = nullptr;

void Keep() {
  Block* b = new Block;
  b->next = g_kept;
  g_kept = b;
}

// Allocates until memory ran out, or until far more than the cap allows
// (then it never ran out). Every allocation came back: none ended inside.
bool AllocateUntilItRunsOut() {
  for (int i = 0; i < 1 << 20 && !MemoryRanOut(); ++i) Keep();
  return MemoryRanOut();
}

constexpr int kWentOn = 42;

TEST(OutOfMemory, TheFirstFailureIsHandedBackTheNextEndsByTheLastResort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's operator new reports and ends the process itself";
#endif
  struct Case {
    const char* name;
    std::function<int()> child;
    int status;
    std::string out, err;
  } cases[] = {
      {"the allocation that ran out came back, and the process went on",
       [] {
         WatchForOutOfMemory("zarn");
         if (MemoryRanOut() || !CapAddressSpace()) return 1;
         if (!AllocateUntilItRunsOut()) return 2;
         while (Block* b = g_kept) {
           g_kept = b->next;
           delete b;
         }
         // Sticky: giving memory back does not undo it.
         return MemoryRanOut() ? kWentOn : 3;
       },
       kWentOn, "", ""},
      {"with the reserve spent, the next failure ends the process where it happens",
       [] {
         WatchForOutOfMemory("zarn10");
         if (!CapAddressSpace()) return 1;
         if (!AllocateUntilItRunsOut()) return 2;
         for (int i = 0; i < 1 << 20; ++i) Keep();
         return 3;  // the last resort never came
       },
       kStatusOutOfMemory, "Runtime error 203 at 0000:0001.\n", "zarn10: out of memory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ended ended = InChild(c.child);
    EXPECT_EQ(ended.status, c.status) << ended.err;
    EXPECT_EQ(ended.out, c.out);
    EXPECT_EQ(ended.err, c.err);
  }
}

// An allocation larger than any machine has fails again once the reserve
// is given back: the last resort.
TEST(OutOfMemory, AnAllocationTooLargeEndsTheProcessByTheLastResort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's operator new reports and ends the process itself";
#endif
  Ended ended = InChild([] {
    WatchForOutOfMemory("zarn10");
    // More than any machine has: malloc refuses it at once, twice.
    void* p = ::operator new(std::size_t{1} << 62);
    ::operator delete(p);
    return 0;  // the handler returned without memory, or the allocation succeeded
  });
  EXPECT_EQ(ended.status, kStatusOutOfMemory) << ended.err;
  EXPECT_EQ(ended.out, "Runtime error 203 at 0000:0001.\n");
  EXPECT_EQ(ended.err, "zarn10: out of memory\n");
}

}  // namespace
}  // namespace zarn
