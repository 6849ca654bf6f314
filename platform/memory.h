// Running out of memory. Nothing in the run can go on without the memory it
// asked for, and the allocation may fail deep inside the C++ library, where
// no failure can be handed back. So a reserve is set aside at the start:
// the first allocation that fails gives it back and is made again, and the
// failure travels up as every other does. The console stops at its next
// step (ConsoleStatus at stage kOutOfMemory), a directory read or search
// stops at its next entry and hands back a failure, and the run turns it
// into its end (kStatusOutOfMemory and kOutOfMemoryReport, nothing recorded
// for the shell), through main like any end.
//
// The last resort: an allocation that fails once the reserve is spent (one
// larger than the reserve gave back, or one made after it ran out) cannot
// be handed back either, and ends the run where it happens: the screen so
// far, kOutOfMemoryReport on standard output (and, on a host, why on
// standard error), the terminal given back, nothing recorded, the same
// status.
#pragma once

#include <string_view>

namespace zarn {

/// The exit status of a run that ran out of memory; no other end uses it.
inline constexpr int kStatusOutOfMemory = 203;

/// The line on standard output, as a DOS program of the board's era put it.
inline constexpr std::string_view kOutOfMemoryReport = "Runtime error 203 at 0000:0001.";

/// The DOS code a service hands back when it stopped because memory ran
/// out (DOS's "insufficient memory").
inline constexpr int kCodeOutOfMemory = 8;

/// Sets the reserve aside and, on a host, the handler that gives it back
/// when an allocation fails (on DOS the runtime's heap gives it back
/// itself). Once, first thing in the run; `program` names the run in the
/// last resort's line on standard error and must outlive it.
void WatchForOutOfMemory(std::string_view program);

/// Whether an allocation has failed since WatchForOutOfMemory: the reserve
/// is spent, and what goes on now should stop at its next step. It stays
/// true.
bool MemoryRanOut();

}  // namespace zarn
