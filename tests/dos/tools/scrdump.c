/* SCRDUMP file: copies what a user sees into `file`: the text page the
   video card shows (characters and attributes, 8000 bytes read from B800h
   at the page's start: 80x50, 80x25 or 40x25 from its front) followed by 8
   bytes from the BIOS data area:
   the cursor's column and row on that page (0-based), the page, the video
   mode, the number of columns and the last row's number. The program under
   test writes its screen through the BIOS or video memory, which no
   redirection of its output can capture. */
#include "dos.h"

static u8 page_bytes[8000 + 8];

int main(void) {
  char name[80];
  tail_word(0, name, sizeof name);
  if (!name[0]) {
    say("usage: SCRDUMP file\r\n");
    return 1;
  }
  u16 start = peekw(0x40, 0x4E);     /* offset of the page shown */
  u8 page = peekb(0x40, 0x62);
  for (u16 i = 0; i < 8000; ++i) page_bytes[i] = peekb(0xB800, (u16)(start + i));
  u8* tail = page_bytes + 8000;
  tail[0] = peekb(0x40, (u16)(0x50 + 2 * page));  /* column */
  tail[1] = peekb(0x40, (u16)(0x51 + 2 * page));  /* row */
  tail[2] = page;
  tail[3] = peekb(0x40, 0x49);
  tail[4] = peekb(0x40, 0x4A);
  tail[5] = peekb(0x40, 0x84);
  int h = dos_create(name);
  if (h < 0 || dos_write(h, page_bytes, sizeof page_bytes) != (int)sizeof page_bytes) {
    say("SCRDUMP: cannot write the file\r\n");
    return 2;
  }
  dos_close(h);
  return 0;
}
