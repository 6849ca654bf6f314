// The hooks the C++ compiler and libstdc++'s headers ask for. Built without
// exceptions, every std::__throw_* ends the program with a runtime error in
// the form DOS programs of the board's era used, on standard output.
#include <stddef.h>
#include <stdint.h>

#include "platform/dos/runtime/dos.h"
#include "platform/dos/runtime/heap.h"

extern "C" {
extern char __heap_end[];
extern char __stack_top[];

// Static objects live until the program ends: DOS takes the memory back,
// so their destructors need not run.
void* __dso_handle = &__dso_handle;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void __cxa_pure_virtual() { dos::LibraryError(); }
}

namespace {

constexpr uint8_t kStackFill = 0xA5;

// The line and a DOS line end on standard output, then exit's hooks and
// int 21h AH=4Ch.
[[noreturn]] void RuntimeError(const char* line, size_t size, int status) {
  dos::WriteHandle(1, line, size);
  dos::WriteHandle(1, "\r\n", 2);
  exit(status);
}

}  // namespace

namespace dos {

void OutOfMemory() {
  RuntimeError(kOutOfMemoryLine, sizeof kOutOfMemoryLine - 1, kOutOfMemoryStatus);
}

void LibraryError() {
  static const char kLine[] = "Runtime error 204 at 0000:0002.";
  RuntimeError(kLine, sizeof kLine - 1, 204);
}

size_t StackPeak() {
  const char* p = __heap_end;
  while (p < __stack_top && static_cast<uint8_t>(*p) == kStackFill) ++p;
  return static_cast<size_t>(__stack_top - p);
}

}  // namespace dos

// Called by the start-up code before anything deep: marks the stack below
// the caller so that StackPeak can tell how far it was used.
extern "C" void __dos_fill_stack() {
  char here;
  for (char* p = __heap_end; p < &here - 64; ++p) *reinterpret_cast<volatile char*>(p) = static_cast<char>(kStackFill);
}

namespace std {
[[noreturn]] void __throw_bad_alloc() { dos::OutOfMemory(); }
[[noreturn]] void __throw_bad_array_new_length() { dos::OutOfMemory(); }
[[noreturn]] void __throw_length_error(const char*) { dos::LibraryError(); }
[[noreturn]] void __throw_logic_error(const char*) { dos::LibraryError(); }
[[noreturn]] void __throw_out_of_range(const char*) { dos::LibraryError(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { dos::LibraryError(); }
[[noreturn]] void __throw_invalid_argument(const char*) { dos::LibraryError(); }
[[noreturn]] void __throw_bad_function_call() { dos::LibraryError(); }
}  // namespace std
