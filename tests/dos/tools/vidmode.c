/* VIDMODE 40 | 80 | 50: sets the text mode a case runs in, through the
   video BIOS as a sysop's MODE would: 40x25 (mode 1), 80x25 (mode 3), or
   80x50 (mode 3 with the VGA's 8x8 font). The BIOS data area then holds the
   columns (0040:004Ah) and the last row (0040:0084h) the program reads. */
#include "dos.h"

static void video(u16 ax, u16 bx) {
  __asm__ volatile("int $0x10" : "+a"(ax), "+b"(bx) : : "cx", "dx", "si", "di", "cc", "memory");
}

int main(void) {
  char arg[8];
  tail_word(0, arg, sizeof arg);
  if (arg[0] == '4' && arg[1] == '0' && !arg[2]) {
    video(0x0001, 0);
  } else if (arg[0] == '8' && arg[1] == '0' && !arg[2]) {
    video(0x0003, 0);
  } else if (arg[0] == '5' && arg[1] == '0' && !arg[2]) {
    video(0x0003, 0);
    video(0x1112, 0);  /* the 8x8 font: 50 rows on a VGA */
  } else {
    say("usage: VIDMODE 40|80|50\r\n");
    return 1;
  }
  return 0;
}
