/* STANDIN dir status keys mode: a stand-in for the program under test, so
   that the harness and its tools are tested on their own. It writes its
   lines through the BIOS (int 10h), as the program writes its screen;
   changes to `dir` (selecting the drive first when it begins with a drive
   letter and a colon); reads `keys` keys, showing each as four hex digits
   (mode R: int 16h AH=00h, E: AH=10h, P: polls once with AH=01h, then
   reads with AH=00h, as the program does); writes one line to standard output;
   and ends with `status`. Ctrl-Break (int 1Bh) and ^C (int 23h) are
   noticed as the program does it: at the next key read, "^C", a line end
   and status 255. */
#include "dos.h"

static volatile u8 broken;
static u16 old1b[2];

static void put(char c) {
  __asm__ volatile("int $0x10" : : "a"(0x0E00 | (u8)c), "b"(0) : "cc");
}
static void puts_bios(const char* s) {
  while (*s) put(*s++);
}
static void hex(u16 v) {
  for (int shift = 12; shift >= 0; shift -= 4) put("0123456789ABCDEF"[(v >> shift) & 15]);
}
static u16 number(const char* s) {
  u16 n = 0;
  while (*s >= '0' && *s <= '9') n = (u16)(n * 10 + (*s++ - '0'));
  return n;
}

/* Both break vectors point at one stub that sets `broken` and returns. */
__asm__(".code16gcc\n"
        ".globl break_stub\n"
        "break_stub:\n"
        "  movb $1, %cs:broken\n"
        "  iretw\n");
extern char break_stub[];

static void set_vector(u8 n, u16 seg, u16 off) {
  __asm__ volatile("push %%ds\n\tmov %w1, %%ds\n\tint $0x21\n\tpop %%ds"
                   : : "a"(0x2500 | n), "r"(seg), "d"(off) : "cc", "memory");
}
static u16 cs(void) {
  u16 v;
  __asm__("mov %%cs, %0" : "=r"(v));
  return v;
}
static void quit(u8 status) {
  set_vector(0x1B, old1b[1], old1b[0]);
  __asm__ volatile("int $0x21" : : "a"(0x4C00 | status));
}

static u16 key(char mode) {
  u16 ax;
  if (mode == 'P') {
    ax = 0x0100;
    __asm__ volatile("int $0x16" : "+a"(ax) : : "cc");
    if (broken) return 0;
  }
  ax = mode == 'E' ? 0x1000 : 0x0000;
  __asm__ volatile("int $0x16" : "+a"(ax) : : "cc");
  return ax;
}

int main(void) {
  char dir[80], status[8], keys[8], mode[4];
  const char* at = tail_word(0, dir, sizeof dir);
  at = tail_word(at, status, sizeof status);
  at = tail_word(at, keys, sizeof keys);
  tail_word(at, mode, sizeof mode);

  u16 ax = 0x351B;
  u16 es_bx[2];
  __asm__ volatile("push %%es\n\tint $0x21\n\tmov %%es, %1\n\tpop %%es"
                   : "+a"(ax), "=r"(es_bx[1]), "=b"(es_bx[0]) : : "cc");
  old1b[0] = es_bx[0];
  old1b[1] = es_bx[1];
  set_vector(0x1B, cs(), near_offset(break_stub));
  set_vector(0x23, cs(), near_offset(break_stub));

  puts_bios("STANDIN here\r\n");
  if (dir[0] && dir[1] == ':') {
    u16 sel = 0x0E00;
    dos_call(&sel, 0, 0, (u16)((dir[0] | 0x20) - 'a'));
  }
  if (dir[0] && !(dir[1] == ':' && dir[2] == 0)) {
    u16 cd = 0x3B00;
    if (dos_call(&cd, 0, 0, near_offset(dir))) {
      puts_bios("no such directory\r\n");
      quit(3);
    }
  }
  u16 n = number(keys);
  for (u16 i = 0; i < n; ++i) {
    u16 k = key(mode[0] ? mode[0] : 'R');
    if (broken) {
      puts_bios("^C\r\n");
      quit(255);
    }
    hex(k);
    put(' ');
  }
  puts_bios("\r\ndone");
  dos_write(1, "to stdout\r\n", 11);
  quit((u8)number(status));
  return 0;
}
