// Text from a board or a host name made safe to write where a person reads
// it: nothing in it may steer a terminal or hide what the line holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn {

/// The length of the well-formed UTF-8 character at the start of `text`
/// (no overlong form, no surrogate, nothing past U+10FFFF), with its code
/// point in `*code_point`; 0 when there is none.
std::size_t DecodeUtf8(std::string_view text, char32_t* code_point);

/// How many bytes a UTF-8 character beginning with `lead` takes; 0 when no
/// well-formed character begins with it.
std::size_t Utf8Length(unsigned char lead);

/// `text` made safe for a line on standard error: control bytes, C1
/// controls, bytes that are not UTF-8, and invisible characters that
/// reorder or hide text (bidirectional controls and the like) are written
/// as \xNN bytes.
std::string EscapeForLog(std::string_view text);

/// The bytes that EscapeForLog wrote as \xNN, back as they were: what a
/// user hands back from a line that was escaped. A zero byte stays
/// written, as no name can hold one; any other backslash stays as it is.
std::string UnescapeHex(std::string_view text);

/// Board bytes for a field of an option's output: each byte as its code
/// page 437 glyph in UTF-8, a tab, a line end or any other control byte as
/// \xNN, so that a line always splits at its tabs.
std::string BoardField(std::string_view bytes);

}  // namespace zarn
