// snprintf for the few formats the programs use: %d %i %u %x %X %s %c %%,
// with the flags "0" and "-", a width (or *), a precision for %s (or .*),
// and the length letters h, l and z. Kept apart from snprintf itself so that the host can test it.
#pragma once

#include <stdarg.h>
#include <stddef.h>

namespace dos {

/// vsnprintf: at most size - 1 characters and a zero into `buf`; returns
/// the length the whole text would have, or -1 for a format it does not
/// know.
int FormatV(char* buf, size_t size, const char* format, va_list args);

}  // namespace dos
