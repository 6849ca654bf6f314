// What the runtime tells about its heap and stack, and how it fails.
#pragma once

#include <stddef.h>

namespace dos {

struct HeapFigures {
  size_t size = 0;    // bytes between .bss and the stack
  size_t in_use = 0;  // bytes in allocated blocks, headers included
  size_t peak = 0;    // the most ever in use
};
HeapFigures HeapUse();

/// The deepest the stack has been, in bytes, as far as the fill pattern
/// the start-up code leaves below it tells.
size_t StackPeak();

/// Sets `n` bytes of the heap aside. The first time the heap is full,
/// malloc and operator new give them back, note it (HeapRanOut) and make
/// the allocation again, so that the failure can travel up the run.
void SetAsideReserve(size_t n);
bool HeapRanOut();

/// The last resort, for a heap that is full with the reserve spent: this
/// line on standard output, then exit (the hooks given to atexit run, so
/// the break key goes back to DOS) with this status. operator new calls
/// OutOfMemory.
inline constexpr char kOutOfMemoryLine[] = "Runtime error 203 at 0000:0001.";
inline constexpr int kOutOfMemoryStatus = 203;
[[noreturn]] void OutOfMemory();

/// Ends the program, as OutOfMemory does, with "Runtime error 204 at
/// 0000:0002." and status 204: the C++ library met a state it cannot go on
/// from (an index or length out of range), which would have thrown an
/// exception; nothing in the program's own code leads there.
[[noreturn]] void LibraryError();

}  // namespace dos
