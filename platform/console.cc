#include "platform/console.h"

#include <cerrno>
#include <cstdlib>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "platform/text.h"

namespace zarn {
namespace {

Screen g_screen;
// Screen text goes out a line at a time, and before every wait for a key
// and every end of the run; empty lines go out with what follows them, as
// they show nothing by themselves. One write per line keeps a jump cheap.
std::string g_pending;
bool g_pending_shows = false;
int g_out = 1;
int g_in = 0;
KeyReader g_keys;
ConsoleEnds g_ends{};

[[noreturn]] void Fail(const IoError& error) {
  FlushScreen();
  g_ends.failed(error);
  std::abort();  // the run's end never comes back
}

[[noreturn]] void Break() {
  // The terminal may be gone by now; the break ends the run either way.
  RenderText(g_screen, "^C", g_pending);
  RenderLineEnd(g_screen, g_pending);
  FlushScreen();
  g_ends.broke();
  std::abort();  // the run's end never comes back
}

void Show(const std::string& bytes) {
  if (BreakPending()) {
    // What was to be shown (the echo of the last key typed before the
    // break) comes before the "^C".
    g_pending += bytes;
    Break();
  }
  std::string out;
  out.swap(g_pending);
  out += bytes;
  g_pending_shows = false;
  if (!WriteAll(g_out, out)) {
    Fail(FromErrno(IoStage::kWrite, errno, 101,
                   g_screen.terminal ? "/dev/tty" : "standard output"));
  }
}

void ApplyKey(const Key& key, std::string& line, std::string& echo) {
  switch (key.kind) {
    case KeyKind::kChar:
      if (line.size() < kLineMax) {
        line += static_cast<char>(key.byte);
        if (g_screen.terminal) RenderText(g_screen, line.substr(line.size() - 1), echo);
      }
      break;
    case KeyKind::kEraseOne:
      if (!line.empty()) {
        line.pop_back();
        if (g_screen.terminal) RenderEraseBack(g_screen, echo);
      }
      break;
    case KeyKind::kEraseAll:
      for (; !line.empty(); line.pop_back()) {
        if (g_screen.terminal) RenderEraseBack(g_screen, echo);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void StartConsole(ConsoleEnds ends) {
  g_ends = ends;
  InstallSignalHandlers();
  bool terminal = OpenTerminal();
  g_screen.terminal = terminal;
  g_screen.height = terminal ? TerminalHeight() : 25;
  g_out = terminal ? TerminalFd() : 1;
  g_in = terminal ? TerminalFd() : 0;
  g_keys.source = [](int wait_ms) { return ReadByte(g_in, wait_ms); };
  g_keys.line_feed_is_enter = !terminal;
}

void FlushScreen() {
  if (!g_pending.empty()) WriteAll(g_out, g_pending);
  g_pending.clear();
}

void PutText(std::string_view text, std::size_t width) {
  if (BreakPending()) Break();
  RenderText(g_screen, PadLeft(text, width), g_pending);
  g_pending_shows |= !text.empty() || width > 0;
}

void NewLine() {
  if (BreakPending()) Break();
  RenderLineEnd(g_screen, g_pending);
  if (g_pending_shows) Show("");
}

void ClearScreen() {
  if (BreakPending()) Break();
  RenderClear(g_screen, g_pending);
  g_pending_shows = true;
}

int CursorColumn() { return g_screen.col; }
int CursorRow() { return g_screen.row; }

void MoveCursor(int column, int row) {
  if (BreakPending()) Break();
  RenderMove(g_screen, column, row, g_pending);
  g_pending_shows = true;
}

std::string GetLine() {
  std::string line;
  Show("");
  for (;;) {
    if (BreakPending()) Break();
    Key key = ReadKey(g_keys);
    // A break still pending after this key waits for its echo (Show).
    if (key.kind == KeyKind::kBreak) Break();
    if (key.kind == KeyKind::kEnd) {
      Fail(Failed(IoStage::kRead, 100, g_screen.terminal ? "/dev/tty" : "standard input",
                  "end of keyboard input"));
    }
    if (key.kind == KeyKind::kEnter) break;
    std::string echo;
    ApplyKey(key, line, echo);
    if (!echo.empty()) Show(echo);
  }
  // Without a terminal nothing was echoed while typing: show the line whole.
  std::string out;
  if (!g_screen.terminal) RenderText(g_screen, line, out);
  RenderLineEnd(g_screen, out);
  Show(out);
  return line;
}

}  // namespace zarn
