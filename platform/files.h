// Reading files by DOS name. Nothing here ever writes one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// The first `size` bytes of the file `name` into `*record`. Opens it for
/// reading only and only if it is a regular file; a shorter file is a read
/// failure (code 100).
IoError ReadRecord(std::string_view name, std::size_t size, std::string* record);

/// The first line of the text file `name`, at most `max` characters: what
/// stands before the first carriage return or Ctrl-Z, or the end. Reads no
/// more than `max` bytes.
IoError ReadFirstLine(std::string_view name, std::size_t max, std::string* line);

/// The first line of `data` by the same rule (a line feed that follows no
/// carriage return is an ordinary character).
std::string FirstLineOf(std::string_view data, std::size_t max);

}  // namespace zarn
