/* EATMEM n: leaves n KB as the largest free block of DOS memory, so that
   the next program meets a machine where a shell or a door left only that
   much. It takes the rest in one block that outlives it (owned by DOS, not
   by its own PSP, which DOS frees at its end) and marks the block so that
   it can be found again.
   EATMEM /F: gives the block back.
   Status 0, or 1 with a line on standard error (less than n KB free, no
   block to give back). */
#include "dos.h"

static const char kMark[8] = "EATMEM!";

static u16 own_psp(void) {
  u16 cs;
  __asm__ volatile("mov %%cs, %0" : "=r"(cs));
  return cs;
}

/* The mark, where it lies in an image of this program loaded at `psp`. */
static int marked(u16 psp) {
  for (int i = 0; i < 8; ++i)
    if (peekb(psp, (u16)(near_offset(kMark) + i)) != (u8)kMark[i]) return 0;
  return 1;
}

/* The first memory control block: the word before ES:BX of AH=52h. */
static u16 first_mcb(void) {
  u16 es, bx;
  __asm__ volatile("push %%es\n\tmov $0x52, %%ah\n\tint $0x21\n\tmov %%es, %0\n\tpop %%es"
                   : "=r"(es), "=b"(bx) : : "ax", "cc", "memory");
  return peekw(es, (u16)(bx - 2));
}

static int free_block(u16 seg) {
  u16 ax = 0x4900;
  u8 carry;
  __asm__ volatile("push %%es\n\tmov %w2, %%es\n\tint $0x21\n\tsetc %1\n\tpop %%es"
                   : "+a"(ax), "=qm"(carry) : "r"(seg) : "cc", "memory");
  return carry ? -1 : 0;
}

/* The resident copy: a block that owns itself, holds this program's mark
   and is not this run. */
static int give_back(void) {
  u16 mcb = first_mcb();
  for (;;) {
    u8 kind = peekb(mcb, 0);
    u16 psp = (u16)(mcb + 1);
    if (peekw(mcb, 1) == psp && psp != own_psp() && marked(psp)) {
      u16 env = peekw(psp, 0x2C);
      if (env != 0) free_block(env);
      return free_block(psp) == 0 ? 0 : 1;
    }
    if (kind != 'M') break;
    mcb = (u16)(mcb + peekw(mcb, 3) + 1);
  }
  say("EATMEM: no block to give back\r\n");
  return 1;
}

int main(void) {
  char word[16];
  tail_word(0, word, sizeof word);
  if ((word[0] == '/' || word[0] == '-') && (word[1] == 'F' || word[1] == 'f')) return give_back();
  unsigned kb = 0;
  for (const char* p = word; *p >= '0' && *p <= '9'; ++p) kb = kb * 10 + (unsigned)(*p - '0');
  u16 leave = (u16)(kb * 64);
  /* A .COM is given the largest block: keep all of it but `leave`
     paragraphs and the control block DOS puts in front of them. */
  u16 own = peekw((u16)(own_psp() - 1), 3);
  if (kb == 0 || own < leave + 0x1001) {
    say("EATMEM: less than that is free\r\n");
    return 1;
  }
  u16 keep = (u16)(own - leave - 1);
  __asm__ volatile("int $0x21" : : "a"((u16)0x3100), "d"(keep) : "memory");
  return 1;
}
