// Out of memory on Linux: operator new calls the new handler when malloc
// fails, before it would throw, and ours never returns. Everything here
// works without allocating: the screen's pending text and the program's
// name are already held, and the terminal is given back as a signal
// handler gives it back.
#include "platform/memory.h"

#include <unistd.h>

#include <new>

#include "platform/console.h"
#include "platform/linux/host.h"
#include "platform/linux/io.h"

namespace zarn {
namespace {

std::string_view g_program = "zarn";

// The new handler: it must not return without memory to give, and cannot
// allocate.
[[noreturn]] void EndOutOfMemory() {
  // In the order of the run's own ending: the screen, the report, the
  // reason, then the terminal.
  FlushScreen();
  WriteAll(1, kOutOfMemoryReport);
  WriteAll(1, "\n");
  WriteAll(2, g_program);
  WriteAll(2, ": out of memory\n");
  RestoreTerminal();
  _exit(kStatusOutOfMemory);
}

}  // namespace

void WatchForOutOfMemory(std::string_view program) {
  g_program = program;
  std::set_new_handler(EndOutOfMemory);
}

}  // namespace zarn
