// Keyboard bytes turned into keys. Input: one byte of set-up, then the bytes
// as they arrive. With set-up bit 1, a 0xFF read during a timed wait stands
// for "nothing came in time" (a lone Esc, a cut escape sequence).
#include <cstddef>
#include <cstdint>

#include "fuzz/check.h"
#include "platform/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool timeouts = (data[0] & 2) != 0;
  const uint8_t* bytes = data + 1;
  std::size_t count = size - 1;
  std::size_t next = 0;
  std::size_t reads_after_end = 0;

  zarn::KeyReader reader;
  reader.line_feed_is_enter = (data[0] & 1) != 0;
  reader.source = [&](int wait_ms) -> int {
    if (next >= count) {
      ++reads_after_end;
      return zarn::kInputEnd;
    }
    uint8_t b = bytes[next++];
    if (timeouts && wait_ms >= 0 && b == 0xFF) return zarn::kNoByte;
    return b;
  };

  // Every key takes at least one byte, so the input runs out after at most
  // one key per byte, and then the end is reported, and reported again.
  std::size_t keys = 0;
  for (;;) {
    zarn::Key key = zarn::ReadKey(reader);
    FUZZ_CHECK(++keys <= count + 1);
    if (key.kind == zarn::KeyKind::kEnd) break;
    if (key.kind == zarn::KeyKind::kChar) {
      // No control byte ever gets into a line.
      FUZZ_CHECK(key.byte >= 0x20 && key.byte != 0x7F);
    }
  }
  FUZZ_CHECK(next == count);
  FUZZ_CHECK(zarn::ReadKey(reader).kind == zarn::KeyKind::kEnd);
  return 0;
}
