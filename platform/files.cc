// What reading files means on every platform.
#include "platform/files.h"

namespace zarn {

std::string FirstLineOf(std::string_view data, std::size_t max) {
  std::size_t end = data.find_first_of(std::string_view("\r\x1a", 2));
  return std::string(data.substr(0, end).substr(0, max));
}

}  // namespace zarn
