// One way to read a host directory, for every reader of one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// How much a read asks for at a time: a little where the first match
/// usually comes early (filling a large buffer from a crowded directory
/// would cost more than the rest of a jump), a lot where every entry is
/// wanted.
inline constexpr std::size_t kReadALittle = 4096;
inline constexpr std::size_t kReadALot = 32768;

/// Hands each entry of the host directory `dir` but "." and ".." to `each`
/// (its name, and its type as the directory tells it: DT_DIR and the like),
/// until `each` returns false or the entries run out. A failed open is
/// kOpen, a failed read kRead, both with DOS code 3; a read that stopped
/// because memory ran out (MemoryRanOut, platform/memory.h) is
/// kOutOfMemory with kCodeOutOfMemory.
IoError ReadEntries(const std::string& dir, std::size_t chunk,
                    const std::function<bool(std::string_view name, unsigned char type)>& each);

}  // namespace zarn
