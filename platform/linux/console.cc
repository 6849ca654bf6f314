#include "platform/console.h"

#include <cerrno>

#include "platform/keys.h"
#include "platform/linux/errors.h"
#include "platform/linux/io.h"
#include "platform/linux/signals.h"
#include "platform/linux/terminal.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace zarn {
namespace {

// The console of the run: the one instance behind the console's free
// functions, as a DOS program had one screen and one keyboard.
struct Console {
  Screen screen;
  // Screen text goes out a line at a time, and before every wait for a key
  // and every end of the run; empty lines go out with what follows them, as
  // they show nothing by themselves. One write per line keeps a jump cheap.
  std::string pending;
  bool pending_shows = false;
  int out = 1;
  int in = 0;
  KeyReader keys;
  IoError status;  // sticky: the first thing that stopped the console
};
Console g_console;

bool OnTerminal() { return g_console.screen.terminal; }

std::string_view ScreenName() { return OnTerminal() ? "/dev/tty" : "standard output"; }
std::string_view KeyboardName() { return OnTerminal() ? "/dev/tty" : "standard input"; }

bool Stopped() { return g_console.status.failed(); }

// The terminal has gone away, or a signal ends the run: nothing more is
// shown, not even what is held back.
bool Silenced() {
  return g_console.status.stage == IoStage::kHangUp || g_console.status.stage == IoStage::kEnded;
}

void Stop(IoError error) {
  if (!Stopped()) g_console.status = std::move(error);
}

void StopByHangUp() {
  Stop(IoFailure(IoStage::kHangUp, 129, "/dev/tty", "the terminal has gone away"));
}

// The break key: "^C" and a line end. The terminal may be gone by now; the
// break ends the run either way.
void Break() {
  RenderText(g_console.screen, "^C", g_console.pending);
  RenderLineEnd(g_console.screen, g_console.pending);
  FlushScreen();
  Stop(IoFailure(IoStage::kBreak, 255, "", "the break key"));
}

// Whether something stops the console before its next step: a signal that
// ends the run, memory that ran out, or the break key, which shows as "^C".
bool Interrupted() {
  if (Stopped()) return true;
  if (int sig = EndingSignal(); sig != 0) {
    if (sig == SIGHUP) {
      StopByHangUp();
    } else {
      Stop(IoFailure(IoStage::kEnded, 128 + sig, "", "ended by a signal"));
    }
    return true;
  }
  if (MemoryRanOut()) {
    Stop(IoFailure(IoStage::kOutOfMemory, kCodeOutOfMemory, "", "out of memory"));
    return true;
  }
  if (!BreakPending()) return false;
  Break();
  return true;
}

void Show(const std::string& bytes) {
  if (Stopped()) return;
  // What was to be shown (the echo of the last key typed before the
  // break) comes before the "^C".
  g_console.pending += bytes;
  if (Interrupted()) return;
  std::string out;
  out.swap(g_console.pending);
  g_console.pending_shows = false;
  if (int err = WriteAll(g_console.out, out); err != 0) {
    if (err == EIO && g_console.screen.terminal) {
      NoteTerminalGone();
      StopByHangUp();
      return;
    }
    Stop(FromErrno(IoStage::kWrite, err, 101, std::string(ScreenName())));
  }
}

void ApplyKey(const Key& key, std::string& line, std::string& echo) {
  Screen& screen = g_console.screen;
  switch (key.kind) {
    case KeyKind::kChar:
      if (line.size() < kLineMax) {
        line += static_cast<char>(key.byte);
        if (screen.terminal) RenderText(screen, line.substr(line.size() - 1), echo);
      }
      break;
    case KeyKind::kEraseOne:
      if (!line.empty()) {
        line.pop_back();
        if (screen.terminal) RenderEraseBack(screen, echo);
      }
      break;
    case KeyKind::kEraseAll:
      for (; !line.empty(); line.pop_back()) {
        if (screen.terminal) RenderEraseBack(screen, echo);
      }
      break;
    default:
      break;
  }
}

// The key that ended the input: the terminal gone, a signal, or the end of
// what standard input held.
void StopAtInputEnd() {
  if (Interrupted()) return;
  if (TerminalGone()) {
    StopByHangUp();
    return;
  }
  Stop(IoFailure(IoStage::kRead, 100, std::string(KeyboardName()), "end of keyboard input"));
}

}  // namespace

void StartConsole() {
  IgnoreBrokenPipe();
  bool terminal = OpenTerminal();
  g_console.screen.terminal = terminal;
  g_console.screen.height = terminal ? TerminalHeight() : 25;
  g_console.out = terminal ? TerminalFd() : 1;
  g_console.in = terminal ? TerminalFd() : 0;
  g_console.keys.source = [](int wait_ms) { return ReadByte(g_console.in, wait_ms); };
  g_console.keys.line_feed_is_enter = !terminal;
  // A terminal is in the run's mode from start to end: keys typed while the
  // run works are kept for its next question, unechoed, and Ctrl-C is the
  // break key whenever it comes. Without one, only the break key is caught
  // from the start; the rest waits for the first question.
  if (terminal) {
    EnterRunMode();
  } else {
    InstallBreakHandler();
  }
}

const IoError& ConsoleStatus() { return g_console.status; }

void FlushScreen() {
  if (!g_console.pending.empty() && !Silenced()) WriteAll(g_console.out, g_console.pending);
  g_console.pending.clear();
}

bool WriteOutput(std::string_view text) { return WriteAll(1, text) == 0; }

void PutText(std::string_view text, std::size_t width) {
  if (Interrupted()) return;
  RenderText(g_console.screen, PadLeft(text, width), g_console.pending);
  g_console.pending_shows |= !text.empty() || width > 0;
}

void NewLine() {
  if (Interrupted()) return;
  RenderLineEnd(g_console.screen, g_console.pending);
  if (g_console.pending_shows) Show("");
}

void ClearScreen() {
  if (Interrupted()) return;
  RenderClear(g_console.screen, g_console.pending);
  g_console.pending_shows = true;
}

int CursorColumn() { return g_console.screen.col; }
int CursorRow() { return g_console.screen.row; }

void MoveCursor(int column, int row) {
  if (Interrupted()) return;
  RenderMove(g_console.screen, column, row, g_console.pending);
  g_console.pending_shows = true;
}

std::string GetLine() {
  std::string line;
  // Without a terminal the handlers come only now: a run that never asks
  // (a jump given its area, in a script) keeps the actions it was handed.
  EnterRunMode();
  Show("");
  for (;;) {
    if (Interrupted()) return "";
    Key key = ReadKey(g_console.keys);
    // A break still pending after this key waits for its echo (Show).
    if (key.kind == KeyKind::kBreak) {
      Break();
      return "";
    }
    if (key.kind == KeyKind::kEnd) {
      StopAtInputEnd();
      return "";
    }
    if (key.kind == KeyKind::kEnter) break;
    std::string echo;
    ApplyKey(key, line, echo);
    if (!echo.empty()) Show(echo);
    if (Stopped()) return "";
  }
  // Without a terminal nothing was echoed while typing: show the line whole.
  std::string out;
  if (!g_console.screen.terminal) RenderText(g_console.screen, line, out);
  RenderLineEnd(g_console.screen, out);
  Show(out);
  return Stopped() ? "" : line;
}

}  // namespace zarn
