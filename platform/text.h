// Texts of the board's world: at most 255 bytes, every byte value ordinary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

inline constexpr std::size_t kTextMax = 255;

/// Appends as much of `part` as still fits in a text. Returns false when
/// something had to be dropped: a name built that way is no longer the name
/// the user meant, so callers must not look it up.
bool AppendText(std::string& text, std::string_view part);

/// `text` cut to `n` bytes (storing into a smaller field keeps the front).
std::string_view Keep(std::string_view text, std::size_t n);

/// `text` with leading spaces up to `width` columns; a longer text is whole.
std::string PadLeft(std::string_view text, std::size_t width);

/// The non-empty parts of `path` between any of the `separators`.
std::vector<std::string> PathParts(std::string_view path, std::string_view separators);

}  // namespace zarn
