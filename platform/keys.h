// Turning the bytes a keyboard sends into the keys line input acts on.
#pragma once

#include <functional>

namespace zarn {

inline constexpr int kNoByte = -1;    // nothing arrived within the wait
inline constexpr int kInputEnd = -2;  // end of input, or the read failed

/// Gives the next input byte (0-255), kNoByte when none came within
/// `wait_ms` milliseconds (a negative wait waits for ever), or kInputEnd.
using ByteSource = std::function<int(int wait_ms)>;

enum class KeyKind {
  kChar,      // a character for the line: `byte` holds it
  kEnter,     // ends the line
  kEraseOne,  // Backspace, Ctrl-S
  kEraseAll,  // Esc alone, Ctrl-A
  kBreak,     // Ctrl-C
  kIgnored,   // other controls, cursor and function keys, Ctrl-Z
  kEnd,       // no more input will come
};

struct Key {
  KeyKind kind;
  unsigned char byte = 0;
};

struct KeyReader {
  ByteSource source;
  /// A terminal in raw mode sends CR for Enter; lines read from a pipe end
  /// in LF, and a CR before it is noise.
  bool line_feed_is_enter = false;
  /// How long a lone Esc waits to be told apart from the start of a cursor
  /// or function key's escape sequence.
  int escape_wait_ms = 50;
  int pushed_back = kNoByte;
};

/// The key the PC keyboard BIOS gives for `ascii` (AL) and `scan` (AH) of
/// int 16h: Enter is CR; Backspace, Ctrl-S and Ctrl-Backspace (127) erase
/// one character, Esc and Ctrl-A all; Ctrl-C and the zero key the BIOS
/// stores for Ctrl-Break are the break key; cursor and function keys (AL 0,
/// or E0h with a scan code for the grey keys) and the other controls, Ctrl-Z
/// among them, do nothing. E0h typed with Alt on the keypad comes with scan
/// code 0 and is a character.
Key BiosKey(int ascii, int scan);

/// Reads one key. Escape sequences are consumed whole, so no part of them
/// ("[A", "~") ever reaches the line; UTF-8 characters become their code
/// page 437 byte, or are ignored where that has none.
Key ReadKey(KeyReader& reader);

}  // namespace zarn
