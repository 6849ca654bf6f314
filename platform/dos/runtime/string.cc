// The memory and string functions the compiler and libstdc++'s headers call,
// and snprintf.
// The copies use the string instructions; nothing here may be written as a
// plain loop that the compiler could turn back into a call of itself.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* dst, const void* src, size_t n) {
  void* d = dst;
  asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
  return dst;
}

void* memmove(void* dst, const void* src, size_t n) {
  if (dst <= src || static_cast<const char*>(src) + n <= dst) return memcpy(dst, src, n);
  // Overlapping with the source below: copy from the top down.
  void* d = static_cast<char*>(dst) + n - 1;
  const void* s = static_cast<const char*>(src) + n - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
  return dst;
}

void* memset(void* dst, int value, size_t n) {
  void* d = dst;
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(value) : "memory");
  return dst;
}

int memcmp(const void* a, const void* b, size_t n) {
  auto* x = static_cast<const unsigned char*>(a);
  auto* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

void* memchr(const void* s, int c, size_t n) {
  auto* p = static_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p + i);
  }
  return nullptr;
}

size_t strlen(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

}  // extern "C"

#include <stdarg.h>

#include "platform/dos/runtime/format.h"

extern "C" int vsnprintf(char* buf, size_t size, const char* format, va_list args) {
  return dos::FormatV(buf, size, format, args);
}

extern "C" int snprintf(char* buf, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = dos::FormatV(buf, size, format, args);
  va_end(args);
  return n;
}
