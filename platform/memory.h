// Running out of memory: the one end of a run that does not come back
// through main. Nothing in the run can go on without the memory it asked
// for, and the allocation may fail deep inside the C++ library, where no
// failure can be handed back; so it ends the run where it happens, the same
// way on every platform.
#pragma once

#include <string_view>

namespace zarn {

/// The exit status of a run that ran out of memory; no other end uses it.
inline constexpr int kStatusOutOfMemory = 203;

/// The line on standard output, as a DOS program of the board's era put it.
inline constexpr std::string_view kOutOfMemoryReport = "Runtime error 203 at 0000:0001.";

/// From here on, an allocation that fails puts out the screen so far,
/// writes kOutOfMemoryReport on standard output (and, on a host, why on
/// standard error), gives the terminal back and ends the process with
/// kStatusOutOfMemory, recording no directory for the shell. Nothing is
/// thrown. Once, first thing in the run; `program` names the run in its
/// line on standard error and must outlive it. On DOS the runtime's heap
/// does this itself (dos::OutOfMemory), so there is nothing to install.
void WatchForOutOfMemory(std::string_view program);

}  // namespace zarn
