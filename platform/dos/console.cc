// The console on DOS: the screen through the video BIOS (int 10h), the keys
// through the keyboard BIOS (int 16h), so that redirection of standard
// input or output changes neither. The program tracks the cursor itself and
// writes each character with int 10h AH=09h, which shows every byte as its
// glyph; the BIOS's teletype output would act on 8, 10 and 13, and a board
// file's line feed must show as a character like any other byte.
#include "platform/console.h"

#include "dos/runtime/dos.h"

extern "C" {
volatile uint8_t zarn_dos_break_flag;
void zarn_dos_break_handler();
}

namespace zarn {
namespace {

constexpr int kWidth = 80;
constexpr uint8_t kCtrlBreakInterrupt = 0x1B;
constexpr uint8_t kDosBreakInterrupt = 0x23;

struct Screen {
  int row = 1;  // 1-based, as the program counts
  int col = 1;
  int height = 25;
  uint8_t page = 0;
  uint8_t attribute = 0x07;
};

Screen g_screen;
ConsoleEnds g_ends{};
dos::Vector g_old_ctrl_break;
dos::Vector g_old_dos_break;
uint8_t g_old_break_checking = 0;

void PlaceCursor() {
  dos::Regs r;
  r.ax = 0x0200;
  r.bx = static_cast<uint16_t>(g_screen.page << 8);
  r.dx = static_cast<uint16_t>((g_screen.row - 1) << 8 | (g_screen.col - 1));
  dos::Video(r);
}

// The character at the cursor, in the run's colours; the cursor stays.
void ShowAtCursor(uint8_t byte) {
  PlaceCursor();
  dos::Regs r;
  r.ax = static_cast<uint16_t>(0x0900 | byte);
  r.bx = static_cast<uint16_t>(g_screen.page << 8 | g_screen.attribute);
  r.cx = 1;
  dos::Video(r);
}

// Rows `top` to the bottom up by `lines` (0: blank them all).
void ScrollUp(int lines) {
  dos::Regs r;
  r.ax = static_cast<uint16_t>(0x0600 | lines);
  r.bx = static_cast<uint16_t>(g_screen.attribute << 8);
  r.cx = 0;
  r.dx = static_cast<uint16_t>((g_screen.height - 1) << 8 | (kWidth - 1));
  dos::Video(r);
}

void LineEnd() {
  g_screen.col = 1;
  if (g_screen.row < g_screen.height) {
    ++g_screen.row;
  } else {
    ScrollUp(1);
  }
}

void Beep() {
  dos::Regs r;
  r.ax = 0x0E07;
  r.bx = static_cast<uint16_t>(g_screen.page << 8);
  dos::Video(r);
}

// Writing column 80 ends the row at once, as the PC screen did.
void Show(std::string_view text) {
  for (char c : text) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (byte == 7) {
      Beep();
      continue;
    }
    ShowAtCursor(byte);
    if (++g_screen.col > kWidth) LineEnd();
  }
}

void RestoreBreak() {
  dos::SetVector(kCtrlBreakInterrupt, g_old_ctrl_break);
  dos::SetVector(kDosBreakInterrupt, g_old_dos_break);
  dos::Regs r;
  r.ax = 0x3301;
  r.dx = g_old_break_checking;
  dos::Dos(r);
}

[[noreturn]] void Break() {
  // The BIOS leaves a zero key in the buffer for Ctrl-Break: it is ours.
  dos::Regs r;
  r.ax = 0x0100;
  dos::Keyboard(r);
  if (!r.zero && r.ax == 0) {
    r.ax = 0;
    dos::Keyboard(r);
  }
  Show("^C");
  LineEnd();
  PlaceCursor();
  g_ends.broke();
  exit(255);
}

// The break key counts at the next read or write: Ctrl-Break through the
// handler's flag, Ctrl-C (and the BIOS's Ctrl-Break key) when it is next in
// the keyboard buffer, behind any keys typed before it.
void CheckBreak() {
  if (zarn_dos_break_flag != 0) Break();
  dos::Regs r;
  r.ax = 0x0100;
  dos::Keyboard(r);
  if (!r.zero && (r.ax == 0 || (r.ax & 0xFF) == 3)) {
    r.ax = 0;
    dos::Keyboard(r);
    Break();
  }
}

void EraseBack() {
  if (g_screen.col > 1) {
    --g_screen.col;
  } else if (g_screen.row > 1) {
    // The character sits in column 80 of the row above: that row was
    // ended when it was written.
    --g_screen.row;
    g_screen.col = kWidth;
  } else {
    return;
  }
  ShowAtCursor(' ');
}

}  // namespace

void StartConsole(ConsoleEnds ends) {
  g_ends = ends;
  dos::Regs r;
  r.ax = 0x0F00;  // video mode: BH the page shown
  dos::Video(r);
  g_screen.page = static_cast<uint8_t>(r.bx >> 8);
  r = {};
  r.ax = 0x0300;  // the cursor where DOS left it
  r.bx = static_cast<uint16_t>(g_screen.page << 8);
  dos::Video(r);
  g_screen.row = (r.dx >> 8) + 1;
  g_screen.col = (r.dx & 0xFF) + 1;
  // Rows on screen less one, kept by EGA and later BIOSes; 25 before them.
  uint8_t last_row = dos::PeekByte(0x40, 0x84);
  g_screen.height = last_row >= 24 && last_row < 60 ? last_row + 1 : 25;
  if (g_screen.row > g_screen.height) g_screen.row = g_screen.height;
  if (g_screen.col > kWidth) g_screen.col = kWidth;
  r = {};
  r.ax = 0x0800;  // the colours at the cursor are the run's
  r.bx = static_cast<uint16_t>(g_screen.page << 8);
  dos::Video(r);
  uint8_t attribute = static_cast<uint8_t>(r.ax >> 8);
  if ((attribute & 0x0F) != (attribute >> 4 & 0x07)) g_screen.attribute = attribute;

  // The break key is the program's own until it ends: DOS's check on every
  // call is off, so DOS neither shows a "^C" of its own nor takes the key
  // from the buffer; both vectors and the setting come back at exit.
  g_old_ctrl_break = dos::GetVector(kCtrlBreakInterrupt);
  g_old_dos_break = dos::GetVector(kDosBreakInterrupt);
  r = {};
  r.ax = 0x3300;
  dos::Dos(r);
  g_old_break_checking = static_cast<uint8_t>(r.dx & 0xFF);
  atexit(RestoreBreak);
  dos::Vector ours{dos::CodeSegment(), dos::CodeOffset(zarn_dos_break_handler)};
  dos::SetVector(kCtrlBreakInterrupt, ours);
  dos::SetVector(kDosBreakInterrupt, ours);
  r = {};
  r.ax = 0x3301;
  r.dx = 0;
  dos::Dos(r);
}

// The BIOS shows each character as it is written.
void FlushScreen() {}

void PutText(std::string_view text, std::size_t width) {
  CheckBreak();
  for (; width > text.size(); --width) Show(" ");
  Show(text);
  PlaceCursor();
}

void NewLine() {
  CheckBreak();
  LineEnd();
  PlaceCursor();
}

void ClearScreen() {
  CheckBreak();
  ScrollUp(0);
  g_screen.row = 1;
  g_screen.col = 1;
  PlaceCursor();
}

int CursorColumn() { return g_screen.col; }
int CursorRow() { return g_screen.row; }

void MoveCursor(int column, int row) {
  CheckBreak();
  if (column < 1 || column > kWidth || row < 1 || row > g_screen.height) return;
  g_screen.col = column;
  g_screen.row = row;
  PlaceCursor();
}

std::string GetLine() {
  std::string line;
  for (;;) {
    CheckBreak();
    dos::Regs r;
    r.ax = 0x0000;  // waits for a key: AL the character, AH the scan code
    dos::Keyboard(r);
    uint8_t c = static_cast<uint8_t>(r.ax & 0xFF);
    uint8_t scan = static_cast<uint8_t>(r.ax >> 8);
    if (r.ax == 0 || c == 3 || zarn_dos_break_flag != 0) Break();
    if (c == '\r') break;
    if (c == 8 || c == 19 || c == 127) {
      // Backspace, Ctrl-S; Ctrl-Backspace gives 127.
      if (!line.empty()) {
        line.pop_back();
        EraseBack();
      }
    } else if (c == 27 || c == 1) {
      // Esc, Ctrl-A.
      for (; !line.empty(); line.pop_back()) EraseBack();
    } else if (c == 0 || (c == 0xE0 && scan != 0) || c < ' ') {
      // Cursor and function keys (0, or E0h for the grey keys), and the
      // other controls, Ctrl-Z among them. E0h typed on the keypad with
      // Alt comes with scan code 0 and is a character.
    } else if (line.size() < kLineMax) {
      line += static_cast<char>(c);
      Show(std::string_view(&line.back(), 1));
    }
    PlaceCursor();
  }
  LineEnd();
  PlaceCursor();
  return line;
}

}  // namespace zarn
