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

/// Ends the program with "Runtime error 203 at 0000:0001." on standard
/// output and status 203: the heap is full.
[[noreturn]] void OutOfMemory();

/// Ends the program with "Runtime error 204 at 0000:0002." and status 204:
/// the C++ library met a state it cannot go on from (an index or length out
/// of range), which would have thrown an exception.
[[noreturn]] void LibraryError();

}  // namespace dos
