// The console on DOS: the screen through the video BIOS (int 10h), the keys
// through the keyboard BIOS (int 16h), so that redirection of standard
// input or output changes neither. The program tracks the cursor itself and
// writes each character with int 10h AH=09h, which shows every byte as its
// glyph; the BIOS's teletype output would act on 8, 10 and 13, and a board
// file's line feed must show as a character like any other byte.
#include "platform/console.h"

#include "platform/dos/runtime/dos.h"
#include "platform/keys.h"
#include "platform/memory.h"

extern "C" {
volatile uint8_t zarn_dos_break_flag;
void zarn_dos_break_handler();
}

namespace zarn {
namespace {

constexpr uint8_t kCtrlBreakInterrupt = 0x1B;
constexpr uint8_t kDosBreakInterrupt = 0x23;

struct Screen {
  int row = 1;  // 1-based, as the program counts
  int col = 1;
  int width = 80;
  int height = 25;
  uint8_t page = 0;
  uint8_t attribute = 0x07;
};

// The console of the run: the one instance behind the console's free
// functions, as the program has one screen and one keyboard. The break
// handler (break.S) writes zarn_dos_break_flag alone, outside it: a flag
// an interrupt may set at any instruction.
struct Console {
  Screen screen;
  // Once the break key has ended the dialogue, nothing more is shown or read.
  IoError status;
  // What the program's break handling stands in for, put back at exit.
  dos::Vector old_ctrl_break;
  dos::Vector old_dos_break;
  uint8_t old_break_checking = 0;
};
Console g_console;

void PlaceCursor() {
  const Screen& screen = g_console.screen;
  dos::Regs r;
  r.ax = 0x0200;
  r.bx = static_cast<uint16_t>(screen.page << 8);
  r.dx = static_cast<uint16_t>((screen.row - 1) << 8 | (screen.col - 1));
  dos::Video(r);
}

// The character at the cursor, in the run's colours; the cursor stays.
void ShowAtCursor(uint8_t byte) {
  PlaceCursor();
  dos::Regs r;
  r.ax = static_cast<uint16_t>(0x0900 | byte);
  const Screen& screen = g_console.screen;
  r.bx = static_cast<uint16_t>(screen.page << 8 | screen.attribute);
  r.cx = 1;
  dos::Video(r);
}

// Rows `top` to the bottom up by `lines` (0: blank them all).
void ScrollUp(int lines) {
  dos::Regs r;
  r.ax = static_cast<uint16_t>(0x0600 | lines);
  r.bx = static_cast<uint16_t>(g_console.screen.attribute << 8);
  r.cx = 0;
  r.dx = static_cast<uint16_t>((g_console.screen.height - 1) << 8 | (g_console.screen.width - 1));
  dos::Video(r);
}

void LineEnd() {
  g_console.screen.col = 1;
  if (g_console.screen.row < g_console.screen.height) {
    ++g_console.screen.row;
  } else {
    ScrollUp(1);
  }
}

void Beep() {
  dos::Regs r;
  r.ax = 0x0E07;
  r.bx = static_cast<uint16_t>(g_console.screen.page << 8);
  dos::Video(r);
}

// Writing the row's last column ends the row at once, as the PC screen did.
void Show(std::string_view text) {
  for (char c : text) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (byte == 7) {
      Beep();
      continue;
    }
    ShowAtCursor(byte);
    if (++g_console.screen.col > g_console.screen.width) LineEnd();
  }
}

void RestoreBreak() {
  dos::SetVector(kCtrlBreakInterrupt, g_console.old_ctrl_break);
  dos::SetVector(kDosBreakInterrupt, g_console.old_dos_break);
  dos::Regs r;
  r.ax = 0x3301;
  r.dx = g_console.old_break_checking;
  dos::Dos(r);
}

bool Stopped() { return g_console.status.failed(); }

// The break key: "^C" and a line end, and the console stops.
void Break() {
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
  g_console.status = IoFailure(IoStage::kBreak, 255, "", "the break key");
}

// Whether the console has stopped, or memory that ran out or the break key
// stops it now. The
// break key counts at the next read or write: Ctrl-Break through the
// handler's flag, Ctrl-C (and the BIOS's Ctrl-Break key) when it is next in
// the keyboard buffer, behind any keys typed before it. The flag is looked
// at again after the poll: an int 23h raised meanwhile (by DOS, or by a
// resident program answering the poll) leaves no key behind, and the read
// that follows would wait for one that may never come.
bool Interrupted() {
  if (Stopped()) return true;
  if (MemoryRanOut()) {
    g_console.status = IoFailure(IoStage::kOutOfMemory, kCodeOutOfMemory, "", "out of memory");
    return true;
  }
  if (zarn_dos_break_flag != 0) {
    Break();
    return true;
  }
  dos::Regs r;
  r.ax = 0x0100;
  dos::Keyboard(r);
  if (!r.zero && BiosKey(r.ax & 0xFF, r.ax >> 8).kind == KeyKind::kBreak) {
    r.ax = 0;
    dos::Keyboard(r);
    Break();
    return true;
  }
  if (zarn_dos_break_flag != 0) {
    Break();
    return true;
  }
  return false;
}

void EraseBack() {
  if (g_console.screen.col > 1) {
    --g_console.screen.col;
  } else if (g_console.screen.row > 1) {
    // The character sits in the last column of the row above: that row
    // was ended when it was written.
    --g_console.screen.row;
    g_console.screen.col = g_console.screen.width;
  } else {
    return;
  }
  ShowAtCursor(' ');
}

}  // namespace

void StartConsole() {
  Screen& screen = g_console.screen;
  dos::Regs r;
  r.ax = 0x0F00;  // video mode: BH the page shown
  dos::Video(r);
  screen.page = static_cast<uint8_t>(r.bx >> 8);
  r = {};
  r.ax = 0x0300;  // the cursor where DOS left it
  r.bx = static_cast<uint16_t>(screen.page << 8);
  dos::Video(r);
  screen.row = (r.dx >> 8) + 1;
  screen.col = (r.dx & 0xFF) + 1;
  // The columns of the text mode (40 or 80, more on some cards), kept by
  // every BIOS; a character placed past them lands in the next row, over
  // what is written there, so the rows end where the screen's do.
  uint16_t columns = dos::PeekWord(0x40, 0x4A);
  screen.width = columns >= 20 && columns <= 255 ? columns : 80;
  // Rows on screen less one, kept by EGA and later BIOSes; 25 before them.
  uint8_t last_row = dos::PeekByte(0x40, 0x84);
  screen.height = last_row >= 24 && last_row < 60 ? last_row + 1 : 25;
  if (screen.row > screen.height) screen.row = screen.height;
  if (screen.col > screen.width) screen.col = screen.width;
  r = {};
  r.ax = 0x0800;  // the colours at the cursor are the run's
  r.bx = static_cast<uint16_t>(screen.page << 8);
  dos::Video(r);
  uint8_t attribute = static_cast<uint8_t>(r.ax >> 8);
  if ((attribute & 0x0F) != (attribute >> 4 & 0x07)) screen.attribute = attribute;

  // The break key is the program's own until it ends: DOS's check on every
  // call is off, so DOS neither shows a "^C" of its own nor takes the key
  // from the buffer; both vectors and the setting come back at exit.
  g_console.old_ctrl_break = dos::GetVector(kCtrlBreakInterrupt);
  g_console.old_dos_break = dos::GetVector(kDosBreakInterrupt);
  r = {};
  r.ax = 0x3300;
  dos::Dos(r);
  g_console.old_break_checking = static_cast<uint8_t>(r.dx & 0xFF);
  atexit(RestoreBreak);
  dos::Vector ours{dos::CodeSegment(), dos::CodeOffset(zarn_dos_break_handler)};
  dos::SetVector(kCtrlBreakInterrupt, ours);
  dos::SetVector(kDosBreakInterrupt, ours);
  r = {};
  r.ax = 0x3301;
  r.dx = 0;
  dos::Dos(r);
}

const IoError& ConsoleStatus() { return g_console.status; }

// The BIOS shows each character as it is written.
void FlushScreen() {}

// Standard output, which DOS may have redirected, with DOS's line ends.
bool WriteOutput(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    if (!piece.empty() && dos::WriteHandle(1, piece.data(), piece.size()) < 0) return false;
    if (end < text.size() && dos::WriteHandle(1, "\r\n", 2) < 0) return false;
    start = end + 1;
  }
  return true;
}

void PutText(std::string_view text, std::size_t width) {
  if (Interrupted()) return;
  for (; width > text.size(); --width) Show(" ");
  Show(text);
  PlaceCursor();
}

void NewLine() {
  if (Interrupted()) return;
  LineEnd();
  PlaceCursor();
}

void ClearScreen() {
  if (Interrupted()) return;
  ScrollUp(0);
  g_console.screen.row = 1;
  g_console.screen.col = 1;
  PlaceCursor();
}

int CursorColumn() { return g_console.screen.col; }
int CursorRow() { return g_console.screen.row; }

void MoveCursor(int column, int row) {
  if (Interrupted()) return;
  Screen& screen = g_console.screen;
  if (column < 1 || column > screen.width || row < 1 || row > screen.height) return;
  screen.col = column;
  screen.row = row;
  PlaceCursor();
}

std::string GetLine() {
  std::string line;
  for (;;) {
    if (Interrupted()) return "";
    dos::Regs r;
    r.ax = 0x0000;  // waits for a key: AL the character, AH the scan code
    dos::Keyboard(r);
    Key key = BiosKey(r.ax & 0xFF, r.ax >> 8);
    if (key.kind == KeyKind::kBreak || zarn_dos_break_flag != 0) {
      Break();
      return "";
    }
    if (key.kind == KeyKind::kEnter) break;
    switch (key.kind) {
      case KeyKind::kChar:
        if (line.size() < kLineMax) {
          line += static_cast<char>(key.byte);
          Show(std::string_view(&line.back(), 1));
        }
        break;
      case KeyKind::kEraseOne:
        if (!line.empty()) {
          line.pop_back();
          EraseBack();
        }
        break;
      case KeyKind::kEraseAll:
        for (; !line.empty(); line.pop_back()) EraseBack();
        break;
      default:
        break;
    }
    PlaceCursor();
  }
  LineEnd();
  PlaceCursor();
  return line;
}

}  // namespace zarn
