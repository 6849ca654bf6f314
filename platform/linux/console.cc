#include "platform/console.h"

#include <cerrno>

#include "platform/keys.h"
#include "platform/linux/errors.h"
#include "platform/linux/host_names.h"
#include "platform/linux/io.h"
#include "platform/linux/signals.h"
#include "platform/linux/terminal.h"
#include "platform/screen.h"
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
IoError g_status;

std::string_view ScreenName() { return g_screen.terminal ? "/dev/tty" : "standard output"; }
std::string_view KeyboardName() { return g_screen.terminal ? "/dev/tty" : "standard input"; }

bool Stopped() { return g_status.failed(); }

// The terminal has gone away, or a signal ends the run: nothing more is
// shown, not even what is held back.
bool Silenced() {
  return g_status.stage == IoStage::kHangUp || g_status.stage == IoStage::kEnded;
}

void Stop(IoError error) {
  if (!Stopped()) g_status = std::move(error);
}

void StopByHangUp() {
  Stop(IoFailure(IoStage::kHangUp, 129, "/dev/tty", "the terminal has gone away"));
}

// The break key: "^C" and a line end. The terminal may be gone by now; the
// break ends the run either way.
void Break() {
  RenderText(g_screen, "^C", g_pending);
  RenderLineEnd(g_screen, g_pending);
  FlushScreen();
  Stop(IoFailure(IoStage::kBreak, 255, "", "the break key"));
}

// Whether something from outside stops the console before its next step:
// a signal that ends the run, or the break key, which shows as "^C".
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
  if (!BreakPending()) return false;
  Break();
  return true;
}

void Show(const std::string& bytes) {
  if (Stopped()) return;
  // What was to be shown (the echo of the last key typed before the
  // break) comes before the "^C".
  g_pending += bytes;
  if (Interrupted()) return;
  std::string out;
  out.swap(g_pending);
  g_pending_shows = false;
  if (int err = WriteAll(g_out, out); err != 0) {
    if (err == EIO && g_screen.terminal) {
      NoteTerminalGone();
      StopByHangUp();
      return;
    }
    Stop(FromErrno(IoStage::kWrite, err, 101, std::string(ScreenName())));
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
  InstallSignalHandlers();
  bool terminal = OpenTerminal();
  g_screen.terminal = terminal;
  g_screen.height = terminal ? TerminalHeight() : 25;
  g_out = terminal ? TerminalFd() : 1;
  g_in = terminal ? TerminalFd() : 0;
  g_keys.source = [](int wait_ms) { return ReadByte(g_in, wait_ms); };
  g_keys.line_feed_is_enter = !terminal;
}

const IoError& ConsoleStatus() { return g_status; }

void FlushScreen() {
  if (!g_pending.empty() && !Silenced()) WriteAll(g_out, g_pending);
  g_pending.clear();
}

bool WriteOutput(std::string_view text) { return WriteAll(1, text) == 0; }

void PutText(std::string_view text, std::size_t width) {
  if (Interrupted()) return;
  RenderText(g_screen, PadLeft(text, width), g_pending);
  g_pending_shows |= !text.empty() || width > 0;
}

void NewLine() {
  if (Interrupted()) return;
  RenderLineEnd(g_screen, g_pending);
  if (g_pending_shows) Show("");
}

void ClearScreen() {
  if (Interrupted()) return;
  RenderClear(g_screen, g_pending);
  g_pending_shows = true;
}

int CursorColumn() { return g_screen.col; }
int CursorRow() { return g_screen.row; }

void MoveCursor(int column, int row) {
  if (Interrupted()) return;
  RenderMove(g_screen, column, row, g_pending);
  g_pending_shows = true;
}

std::string GetLine() {
  std::string line;
  Show("");
  for (;;) {
    if (Interrupted()) return "";
    Key key = ReadKey(g_keys);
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
  if (!g_screen.terminal) RenderText(g_screen, line, out);
  RenderLineEnd(g_screen, out);
  Show(out);
  // The wait is over: what the run learnt of the disk before it may have
  // changed since.
  ForgetLookups();
  return Stopped() ? "" : line;
}

}  // namespace zarn
