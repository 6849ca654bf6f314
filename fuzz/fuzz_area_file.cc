// An AreaFile's bytes and a found AreaFile's name, as the board gives them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "areas/area_file.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The AreaPath is always 40 bytes, zero bytes kept, and is the record's
  // field wherever the record reaches it (zero bytes beyond its end).
  std::string path = zarn::AreaPathOf(bytes);
  FUZZ_CHECK(path.size() == zarn::kAreaPathSize);
  for (std::size_t i = 0; i < path.size(); ++i) {
    std::size_t at = zarn::kAreaPathOffset + i;
    FUZZ_CHECK(path[i] == (at < bytes.size() ? bytes[at] : '\0'));
  }

  // A name gives at most two characters, taken from places 7 and 8.
  std::string text = zarn::AreaTextFromName(bytes);
  FUZZ_CHECK(text.size() <= 2);
  if (text != "0" && !text.empty()) {
    FUZZ_CHECK(bytes.size() > 6 && bytes.substr(6, text.size()) == text);
  }
  if (bytes.size() >= 8 && bytes.substr(6, 2) == ".B") FUZZ_CHECK(text == "0");

  // The name of an area's AreaFile never outgrows a text, and says when it
  // had to be cut.
  std::size_t half = size / 2;
  bool cut = false;
  std::string name = zarn::AreaFileNameFor(bytes.substr(0, half), bytes.substr(half), &cut);
  FUZZ_CHECK(name.size() <= 255);
  FUZZ_CHECK(cut == (half + 6 + (bytes.substr(half) == "0" ? 0 : size - half) + 4 > 255));
  return 0;
}
