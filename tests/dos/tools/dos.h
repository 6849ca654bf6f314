/* The few DOS and BIOS calls the C test tools make, for a .COM built with
   clang -m16: near pointers are offsets in the one segment (DS = SS). */
#ifndef ZARN_TESTS_DOS_TOOLS_DOS_H_
#define ZARN_TESTS_DOS_TOOLS_DOS_H_

typedef unsigned char u8;
typedef unsigned short u16;

static inline u16 near_offset(const void* p) { return (u16)(unsigned long)p; }

/* int 21h with AX, BX, CX, DX in; AX out; carry set on failure. */
static inline int dos_call(u16* ax, u16 bx, u16 cx, u16 dx) {
  u8 carry;
  __asm__ volatile("int $0x21\n\tsetc %1"
                   : "+a"(*ax), "=qm"(carry), "+b"(bx), "+c"(cx), "+d"(dx)
                   :
                   : "cc", "memory");
  return carry ? -1 : 0;
}

static inline int dos_create(const char* name) {
  u16 ax = 0x3C00;
  return dos_call(&ax, 0, 0, near_offset(name)) ? -1 : ax;
}
static inline int dos_open(const char* name) {
  u16 ax = 0x3D00;
  return dos_call(&ax, 0, 0, near_offset(name)) ? -1 : ax;
}
static inline int dos_write(int handle, const void* buf, u16 n) {
  u16 ax = 0x4000;
  return dos_call(&ax, (u16)handle, n, near_offset(buf)) ? -1 : ax;
}
static inline int dos_read(int handle, void* buf, u16 n) {
  u16 ax = 0x3F00;
  return dos_call(&ax, (u16)handle, n, near_offset(buf)) ? -1 : ax;
}
static inline void dos_close(int handle) {
  u16 ax = 0x3E00;
  dos_call(&ax, (u16)handle, 0, 0);
}

static inline u8 peekb(u16 seg, u16 off) {
  u8 v;
  __asm__ volatile("push %%es\n\tmov %w1, %%es\n\tmovb %%es:(%%bx), %0\n\tpop %%es"
                   : "=q"(v)
                   : "r"(seg), "b"(off)
                   : "memory");
  return v;
}
static inline u16 peekw(u16 seg, u16 off) {
  return (u16)(peekb(seg, off) | (peekb(seg, (u16)(off + 1)) << 8));
}

/* The first word of the command tail (PSP offset 80h), as a NUL-terminated
   copy in `out` of `size` bytes; returns a pointer to what follows it. */
static inline const char* tail_word(const char* from, char* out, int size) {
  const volatile char* tail = (const volatile char*)0x81;
  int end = *(const volatile u8*)0x80;
  int i = from ? (int)(from - (const char*)0x81) : 0;
  int n = 0;
  while (i < end && tail[i] <= ' ') ++i;
  while (i < end && tail[i] > ' ') {
    if (n + 1 < size) out[n++] = tail[i];
    ++i;
  }
  out[n] = 0;
  return (const char*)0x81 + i;
}

static inline void say(const char* text) {
  int n = 0;
  while (text[n]) ++n;
  dos_write(2, text, (u16)n);
}

#endif
