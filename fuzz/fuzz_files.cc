// The first line of a description file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the limit, so short and full-length limits both run.
  std::size_t max = data[0] == 0xFF ? 255 : data[0];
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string line = zarn::FirstLineOf(text, max);
  FUZZ_CHECK(line.size() <= max);
  FUZZ_CHECK(text.substr(0, line.size()) == line);
  FUZZ_CHECK(line.find('\r') == std::string::npos);
  FUZZ_CHECK(line.find('\x1a') == std::string::npos);
  // It stops only at a line end, ^Z, the limit or the end of the data.
  if (line.size() < max && line.size() < text.size()) {
    char stop = text[line.size()];
    FUZZ_CHECK(stop == '\r' || stop == '\x1a');
  }
  return 0;
}
