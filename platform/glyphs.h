// The PC character set: what each byte looks like, and back.
#pragma once

#include <string>

namespace zarn {

/// Appends the UTF-8 form of the code page 437 glyph of `byte` to `out`.
/// Control codes get their picture glyphs (a board file's ESC shows as an
/// arrow), so nothing from a file can steer the terminal. Zero shows blank.
void AppendGlyph(std::string& out, unsigned char byte);

/// The code page 437 byte (128 to 255) that shows `code_point`, or -1.
/// Only the upper half is offered: typed control pictures would make
/// control bytes in an answer, and ASCII arrives as itself.
int Cp437FromUnicode(char32_t code_point);

}  // namespace zarn
