#include "platform/keys.h"

#include <string>

#include "platform/escape.h"
#include "platform/glyphs.h"

namespace zarn {
namespace {

constexpr int kEsc = 27;

int Next(KeyReader& r, int wait_ms) {
  if (r.pushed_back != kNoByte) {
    int b = r.pushed_back;
    r.pushed_back = kNoByte;
    return b;
  }
  return r.source(wait_ms);
}

void PushBack(KeyReader& r, int b) {
  if (b != kNoByte) r.pushed_back = b;
}

bool IsFinal(int b) { return b >= 0x40 && b <= 0x7E; }

// After ESC: CSI and SS3 sequences (a cursor or function key) are swallowed
// whole; a byte that ends none cuts the sequence short and is the next key.
// ESC followed by anything that starts no sequence (nothing within the wait,
// a digit, a letter, another Esc, the end) is the Esc key, and what followed
// is the next key: a fast typist's Esc and 7 erase the line, then type 7.
Key AfterEscape(KeyReader& r) {
  int b = Next(r, r.escape_wait_ms);
  if (b == 'O') {
    b = Next(r, r.escape_wait_ms);
    if (!IsFinal(b)) PushBack(r, b);
    return {KeyKind::kIgnored};
  }
  if (b != '[') {
    PushBack(r, b);
    return {KeyKind::kEraseAll};
  }
  for (;;) {
    b = Next(r, r.escape_wait_ms);
    if (b >= 0x20 && b <= 0x3F) continue;  // parameters and intermediates
    if (!IsFinal(b)) PushBack(r, b);
    return {KeyKind::kIgnored};
  }
}

Key AfterUtf8Lead(KeyReader& r, int lead) {
  std::size_t length = Utf8Length(static_cast<unsigned char>(lead));
  if (length < 2) return {KeyKind::kIgnored};
  std::string bytes(1, static_cast<char>(lead));
  while (bytes.size() < length) {
    int b = Next(r, r.escape_wait_ms);
    if (b < 0x80 || b > 0xBF) {
      PushBack(r, b);
      return {KeyKind::kIgnored};
    }
    bytes += static_cast<char>(b);
  }
  char32_t cp = 0;
  if (DecodeUtf8(bytes, &cp) != length) return {KeyKind::kIgnored};
  int byte = Cp437FromUnicode(cp);
  if (byte < 0) return {KeyKind::kIgnored};
  return {KeyKind::kChar, static_cast<unsigned char>(byte)};
}

}  // namespace

Key ReadKey(KeyReader& r) {
  int b = Next(r, -1);
  switch (b) {
    case kInputEnd:
      return {KeyKind::kEnd};
    case 3:
      return {KeyKind::kBreak};
    case '\r':
      return {r.line_feed_is_enter ? KeyKind::kIgnored : KeyKind::kEnter};
    case '\n':
      return {r.line_feed_is_enter ? KeyKind::kEnter : KeyKind::kIgnored};
    case 8:
    case 19:
    case 127:
      return {KeyKind::kEraseOne};
    case 1:
      return {KeyKind::kEraseAll};
    case kEsc:
      return AfterEscape(r);
    default:
      break;
  }
  if (b < 0x20) return {KeyKind::kIgnored};
  if (b < 0x80) return {KeyKind::kChar, static_cast<unsigned char>(b)};
  return AfterUtf8Lead(r, b);
}

Key BiosKey(int ascii, int scan) {
  if (ascii == 0 && scan == 0) return {KeyKind::kBreak};
  switch (ascii) {
    case 3:
      return {KeyKind::kBreak};
    case '\r':
      return {KeyKind::kEnter};
    case 8:
    case 19:
    case 127:
      return {KeyKind::kEraseOne};
    case 1:
    case kEsc:
      return {KeyKind::kEraseAll};
    default:
      break;
  }
  if (ascii < 0x20 || (ascii == 0xE0 && scan != 0)) return {KeyKind::kIgnored};
  return {KeyKind::kChar, static_cast<unsigned char>(ascii)};
}

}  // namespace zarn
