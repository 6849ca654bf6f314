// The screens both editions show on both platforms, stated once: each case
// is a board, the parameters or the keys typed, where the run starts, and
// what the user sees when it has ended. The terminal tests
// (tests/pty/screens_test.cc) and the DOS tests (tests/dos/run_test.cc,
// select_test.cc) drive the same table, each in its own way; what one
// platform alone has (the reason line and the terminal's settings on Linux,
// the failure line on the screen and the ways to break on DOS) stays with
// its harness. Where the platforms differ on a case (a key each keyboard
// sends its own way, a word only Linux writes), it is marked beside it.
//
// The texts a user reads are here too, for every harness that states them:
// the usage text, the jump line, the prompt's rows, one destination.
#ifndef ZARN_TESTS_SCREENS_H_
#define ZARN_TESTS_SCREENS_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/pty/board.h"

namespace screens {

// ------------------------------------------------------------------ texts ---

/// Row 2 starts with this; the attribution follows.
std::string BannerPrefix(std::string_view version);
/// " Jumping to Area No. 7 in C:\FILES !"
std::string Jump(std::string_view area, std::string_view dir);
/// The usage text of the program whose Argument(0) is `program`, line by
/// line as written (trailing blanks kept, no wrapping at column 80).
std::vector<std::string> UsageLines(std::string_view program);

inline constexpr std::string_view kPick = " Pick an area to Zarn! to ....";
inline constexpr std::string_view kWhere = " Where to buddy?";
/// The prompt as written; a screen row drops its trailing blank.
inline constexpr std::string_view kPrompt = " Area Number : ";
inline constexpr std::string_view kPromptRow = " Area Number :";
/// Rows 4 to 8 of the first question, trailing blanks dropped.
std::vector<std::string> FirstQuestionRows();

/// One destination as the list writes it: the label right-aligned in 2,
/// " = ", the name right-aligned in 8 (longer names whole), three spaces.
std::string Entry(std::string_view label, std::string_view name);
/// `count` letters from `from` on, round the alphabet.
std::string Letters(char from, int count);

// ------------------------------------------------------------------ cases ---

/// Which editions run a case.
enum Editions : unsigned { kZarnOnly = 1, kZarn10Only = 2, kBoth = 3 };

/// How the run ends, and so what lies beside the screen.
enum class Ending {
  kJumps,    // status 0; nothing on standard output or standard error
  kReports,  // a report's status (64 to 66); nothing on standard output
  kFails,    // the failure line on standard output, its code as status
  kBreaks,   // status 255; nothing on standard output or standard error
};

/// A run given its parameters: no key is typed.
struct RunCase {
  std::string name;  // letters and digits; a zarn10 run adds "_Zarn10"
  unsigned editions = kBoth;
  std::function<void(pty::Board&)> build;  // the board; drives by MapDrive
  std::vector<std::string> params;         // DOS: one command tail, joined by blanks
  /// Where the run starts: a drive and a directory on it, on both
  /// platforms. Linux: that directory of the board (found in any case).
  std::string start = "C:\\";
  /// Rows 4 and on (under the banner); blank from there to the bottom, and
  /// the cursor at column 1 of the row below the last.
  std::vector<std::string> rows;
  Ending ending = Ending::kJumps;
  int status = 0;
  /// The drive and directory current after the run, as DOS's CD shows it.
  /// Linux: the host directory it names is what the run records for the
  /// shell.
  std::string left;
  /// Linux only (DOS has no standard error of its own: it would land on the
  /// screen): words the reason line holds, "{root}" standing for the
  /// board's root.
  std::vector<std::string> reason_has = {};
};

/// Jumps that land: the jump line, the description if any, the end.
std::vector<RunCase> JumpCases();
/// The reports of failed checks.
std::vector<RunCase> ReportCases();
/// Failed operations: the failure line and its code.
std::vector<RunCase> FailureCases();

// ------------------------------------------------------------ typed keys ---

/// A key the user presses. Most are the characters they type; the rest are
/// keys that each platform's keyboard sends in its own way.
struct Key {
  enum Kind {
    kText,        // `text`, UTF-8: "\r" is Enter, a control byte is Ctrl and
                  // its key, a code page 437 letter is typed as that letter
    kBackspace,   // a terminal's Backspace sends 7Fh; the BIOS gives 08h
    kBackspaceOtherCode,  // the other erase code: Ctrl-H (08h) on a
                          // terminal, Ctrl-Backspace (7Fh) on DOS
    kCtrlEnter,   // DOS only: the BIOS gives 0Ah; a terminal has no key for
                  // it (its Ctrl-Enter sends a line end), so none is typed
    kUp,          // the cursor block's Up, the number pad's, Left and Delete
    kUpPad,       // (a terminal sends escape sequences for them; the BIOS
    kLeft,        // gives scan codes with 00h or E0h)
    kDelete,
    kF1,
    kF5,
    kBreak,       // Ctrl-C on a terminal; the BIOS's Ctrl-Break on DOS, and
                  // each of DOS's break keys in turn for BreakCases()
  };
  Kind kind = kText;
  std::string text = {};
};
using Keys = std::vector<Key>;
/// The keys that type `text`.
Keys Type(std::string_view text);
Keys operator+(Keys a, const Keys& b);

/// A 1-based screen position.
struct Cursor {
  int row = 0;
  int col = 0;
};

/// A run given the system area alone, started in C:\HOME, with keys typed
/// from its first prompt on: on DOS all of them at once, from a script that
/// gives each when the program asks for one; on a terminal once the prompt
/// shows, and an Esc or the break key once the program has taken every key
/// before it and waits for the next.
struct KeyCase {
  std::string name;  // a zarn10 run adds "_Zarn10"
  unsigned editions = kBoth;
  std::function<void(pty::Board&)> build;  // C: is mapped and C:\HOME made first
  Keys keys;
  /// Rows 1 to 3 are the banner.
  bool banner = false;
  /// The screen from row `from` on, blank from there to the bottom, and the
  /// cursor.
  int from = 1;
  std::vector<std::string> rows = {};
  Cursor cursor = {};
  Ending ending = Ending::kJumps;
  int status = 0;
  std::string left = "C:\\HOME";
};

/// The first and second questions and the destination list.
std::vector<KeyCase> PromptCases();
/// Line editing at the first prompt.
std::vector<KeyCase> EditCases();
/// The break key at a prompt, after keys typed before it.
std::vector<KeyCase> BreakCases();

}  // namespace screens

#endif  // ZARN_TESTS_SCREENS_H_
