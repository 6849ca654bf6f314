// Reading the board's files. Nothing here ever writes one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn {

/// The first `size` bytes of the file `name`. Opens it for reading only and
/// only if it is a regular file; a shorter file, like every other failure,
/// ends the run through the failure report.
std::string ReadRecord(std::string_view name, std::size_t size);

/// The first line of the text file `name`, at most `max` characters: what
/// stands before the first carriage return or Ctrl-Z, or the end. Reads no
/// more than `max` bytes.
std::string ReadFirstLine(std::string_view name, std::size_t max);

/// The first line of `data` by the same rule (a line feed that follows no
/// carriage return is an ordinary character).
std::string FirstLineOf(std::string_view data, std::size_t max);

}  // namespace zarn
