/*
 * Expands a printf-style format in one pass, sending each output character through a counting sink
 * that stores only what fits. Each conversion is parsed in the order flags, width, precision and
 * length, then reduced to a run of text plus a sign, so one block at the loop's end does the
 * padding for every kind. The count runs on past a full buffer, which gives the untruncated length
 * to return.
 */
#include "platform/dos/runtime/format.h"

namespace {

struct Out {
  char* buf;
  size_t size;
  size_t len = 0;
  void Put(char c) {
    // Written as len + 1 < size, not len < size - 1, so that a size of 0 stores nothing instead of
    // wrapping. One byte stays free for the closing zero.
    if (len + 1 < size) buf[len] = c;
    ++len;
  }
};

void Pad(Out& out, size_t n, char c) {
  for (; n > 0; --n) out.Put(c);
}

}  // namespace

namespace dos {

int FormatV(char* buf, size_t size, const char* format, va_list args) {
  Out out{buf, size};
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') {
      out.Put(*f);
      continue;
    }
    ++f;
    bool left = false, zero = false;
    for (;; ++f) {
      if (*f == '-') left = true;
      else if (*f == '0') zero = true;
      else break;
    }
    size_t width = 0;
    if (*f == '*') {
      int w = va_arg(args, int);
      if (w < 0) left = true, w = -w;
      width = static_cast<size_t>(w);
      ++f;
    }
    for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + static_cast<size_t>(*f - '0');
    long precision = -1;
    if (*f == '.') {
      ++f;
      precision = 0;
      if (*f == '*') {
        precision = va_arg(args, int);
        ++f;
      }
      for (; *f >= '0' && *f <= '9'; ++f) precision = precision * 10 + (*f - '0');
    }
    char length = '\0';  // 'l' long, 'z' size_t, else int
    for (; *f == 'h' || *f == 'l' || *f == 'z'; ++f) {
      if (*f != 'h') length = *f;
    }
    char digits[24];
    const char* text = digits;
    size_t n = 0;
    bool negative = false;
    switch (*f) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X': {
        unsigned long v;
        if (*f == 'd' || *f == 'i') {
          long s = length == 'l'   ? va_arg(args, long)
                   : length == 'z' ? static_cast<long>(va_arg(args, size_t))
                                   : va_arg(args, int);
          negative = s < 0;
          // Negated as unsigned, because the most negative long has no positive counterpart.
          v = negative ? 0ul - static_cast<unsigned long>(s) : static_cast<unsigned long>(s);
        } else {
          v = length == 'l'   ? va_arg(args, unsigned long)
              : length == 'z' ? va_arg(args, size_t)
                              : va_arg(args, unsigned);
        }
        unsigned base = (*f == 'x' || *f == 'X') ? 16 : 10;
        const char* set = *f == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        char* end = digits + sizeof digits;
        char* p = end;
        // Digits come out lowest first, so they fill the array from its end; do-while gives 0 its
        // one digit.
        do {
          *--p = set[v % base];
          v /= base;
        } while (v != 0);
        text = p;
        n = static_cast<size_t>(end - p);
        break;
      }
      // The precision is tested before the byte is read, so text given with %.*s needs no closing
      // zero.
      case 's': {
        text = va_arg(args, const char*);
        if (text == nullptr) text = "(null)";
        while ((precision < 0 || n < static_cast<size_t>(precision)) && text[n] != '\0') ++n;
        break;
      }
      case 'c':
        digits[0] = static_cast<char>(va_arg(args, int));
        n = 1;
        break;
      case '%':
        digits[0] = '%';
        n = 1;
        break;
      // A format that ends inside a conversion also stops here, before the loop could step past
      // its zero.
      default:
        return -1;
    }
    size_t shown = n + (negative ? 1 : 0);
    size_t fill = width > shown ? width - shown : 0;
    // The sign goes before zeros but after spaces: -42 gives "-0042" for %05d and "  -42" for %5d.
    bool zeros = zero && !left && *f != 's' && *f != 'c';
    if (!left && !zeros) Pad(out, fill, ' ');
    if (negative) out.Put('-');
    if (zeros) Pad(out, fill, '0');
    for (size_t i = 0; i < n; ++i) out.Put(text[i]);
    if (left) Pad(out, fill, ' ');
  }
  if (size > 0) buf[out.len < size ? out.len : size - 1] = '\0';
  return static_cast<int>(out.len);
}

}  // namespace dos
