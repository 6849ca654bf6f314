// The area's directory as read from an AreaPath.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.h"
#include "areas/area_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view path(reinterpret_cast<const char*>(data), size);
  auto dir = zarn::DirectoryPartOf(path);
  std::size_t last = path.rfind('\\');
  if (last == std::string_view::npos) {
    FUZZ_CHECK(!dir.has_value());
    return 0;
  }
  // Everything before the last backslash, filler and zero bytes included.
  FUZZ_CHECK(dir.has_value());
  FUZZ_CHECK(*dir == path.substr(0, last));
  return 0;
}
