// Out of memory on Linux: operator new calls the new handler when malloc
// fails, before it would throw, and makes the allocation again when the
// handler returns. The first time, the handler gives the reserve back and
// returns; after that it is the last resort and never returns. The last
// resort works without allocating: the screen's pending text and the
// program's name are already held, and the terminal is given back as a
// signal handler gives it back.
#include "platform/memory.h"

#include <unistd.h>

#include <cstdlib>
#include <new>

#include "platform/console.h"
#include "platform/linux/host.h"
#include "platform/linux/io.h"

namespace zarn {
namespace {

// Enough for the run to reach its end once memory ran out (the lookup
// under way stops, the report and the reason are a few short strings),
// and for the allocation that failed: a directory's names grow a vector
// of a few hundred kilobytes at most before the read stops.
constexpr std::size_t kReserveSize = 256 * 1024;

std::string_view g_program = "zarn";
void* g_reserve = nullptr;
bool g_ran_out = false;

// The last resort, in the order of the run's own ending: the screen, the
// report, the reason, then the terminal.
[[noreturn]] void EndOutOfMemory() {
  FlushScreen();
  WriteAll(1, kOutOfMemoryReport);
  WriteAll(1, "\n");
  WriteAll(2, g_program);
  WriteAll(2, ": out of memory\n");
  RestoreTerminal();
  _exit(kStatusOutOfMemory);
}

// The new handler: it must not return without memory to give, and cannot
// allocate.
void SpendReserve() {
  if (g_reserve == nullptr) EndOutOfMemory();
  std::free(g_reserve);
  g_reserve = nullptr;
  g_ran_out = true;
}

}  // namespace

void WatchForOutOfMemory(std::string_view program) {
  g_program = program;
  if (g_reserve == nullptr && !g_ran_out) g_reserve = std::malloc(kReserveSize);
  std::set_new_handler(SpendReserve);
}

bool MemoryRanOut() { return g_ran_out; }

}  // namespace zarn
