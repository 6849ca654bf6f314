// The DOS programs as a DOS user meets them, in DOSBox.
//
// A case is a board built on the host, a command line, the keys to type and
// what the user must see. All cases of the test binary run in ONE DOSBox
// session (starting DOSBox costs most of a second, a further case about 50
// ms): `dos_tests --session DIR` builds every board, writes one batch file
// that runs the cases one after another, runs DOSBox once, and leaves per
// case in DIR what the case left behind:
//
//   NNN.SCR  the text screen and the cursor, copied from video memory
//            and the BIOS data area by SCRDUMP right after the program
//   NNN.LVL  the exit status, found by an IF ERRORLEVEL ladder
//   NNN.CD   the output of CD after the program: the drive and directory
//            the run left current
//   NNN.OUT  the program's standard output (the failure line)
//   NNN.KST  what KEYFEED, which typed the keys, says became of them
//   NNN.BRD  written on the host: whether the board is still as built
//
// Then each case is one gtest test (ctest: dos.<Suite>/<Case>.Case) that
// reads its files and checks them; ctest runs the session first as the
// fixture of all of them.
#ifndef ZARN_TESTS_DOS_HARNESS_H_
#define ZARN_TESTS_DOS_HARNESS_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board.h"

namespace dos {

namespace fs = std::filesystem;
using pty::Board;

// ------------------------------------------------------------------ keys ---

/// One item of a key script, as KEYFEED takes it: a key ('K', the word int
/// 16h AH=10h returns: scan code high, character low), a Ctrl-Break ('B':
/// int 1Bh, then the BIOS's 0000h key), or DOS's ^C ('C': int 23h). A
/// break in upper case comes when the program next waits for a key (the
/// user presses it at a prompt); in lower case at the program's next poll
/// or read (pressed while the program works).
struct Key {
  char kind = 'K';
  std::uint16_t word = 0;
};
using Keys = std::vector<Key>;

/// The keys that type `text` on a US keyboard: letters, digits and
/// punctuation with their scan codes, "\r" as Enter (1C0Dh), a control
/// byte as Ctrl and its key (01h Ctrl-A 1E01h, 08h Backspace 0E08h, 0Ah
/// Ctrl-Enter 1C0Ah, 1Bh Esc 011Bh). A byte with no
/// key of its own (code page 437 letters such as 82h) comes as Alt and the
/// number pad gives it: scan code 0.
Keys Type(std::string_view text);
Keys operator+(Keys a, const Keys& b);

inline constexpr Key kEnter{'K', 0x1C0D};
inline constexpr Key kBackspace{'K', 0x0E08};
inline constexpr Key kCtrlBackspace{'K', 0x0E7F};
inline constexpr Key kCtrlS{'K', 0x1F13};
inline constexpr Key kEsc{'K', 0x011B};
inline constexpr Key kCtrlA{'K', 0x1E01};
inline constexpr Key kCtrlC{'K', 0x2E03};
inline constexpr Key kCtrlZ{'K', 0x2C1A};
inline constexpr Key kTab{'K', 0x0F09};
inline constexpr Key kUpGrey{'K', 0x48E0};   // the cursor block's Up
inline constexpr Key kUpPad{'K', 0x4800};    // the number pad's Up
inline constexpr Key kLeftGrey{'K', 0x4BE0};
inline constexpr Key kDeleteGrey{'K', 0x53E0};
inline constexpr Key kF1{'K', 0x3B00};
inline constexpr Key kF5{'K', 0x3F00};
inline constexpr Key kCtrlBreak{'B', 0};     // the BIOS's Ctrl-Break
inline constexpr Key kDosBreak{'C', 0};      // DOS's int 23h after a ^C
inline constexpr Key kCtrlBreakBusy{'b', 0};
inline constexpr Key kDosBreakBusy{'c', 0};

// --------------------------------------------------------------- results ---

/// A 1-based screen position.
struct Cursor {
  int row = 0;
  int col = 0;
  bool operator==(const Cursor&) const = default;
};
void PrintTo(const Cursor& cursor, std::ostream* os);

/// The text screen after the run.
struct Screen {
  /// Every row of the text mode (25, or 50 in 80x50) as UTF-8 (code page
  /// 437 glyphs; zero bytes blank), trailing blanks dropped, as the pty
  /// tests' Session::Row gives.
  std::vector<std::string> rows;
  /// The same rows as the bytes in video memory, all `width` of each.
  std::vector<std::string> bytes;
  Cursor cursor;
  int mode = 0;
  int width = 80;
  int height = 25;
  const std::string& Row(int row) const { return rows.at(static_cast<std::size_t>(row - 1)); }
  std::string Dump() const;
};

/// What KEYFEED reports after the run.
struct KeyReport {
  int left = 0;      // script items never taken
  int reads = 0;     // keys read (AH=00h/10h)
  int polls = 0;     // keyboard polls answered (AH=01h/11h)
  int breaks = 0;    // Ctrl-Breaks and ^Cs raised
  bool ran_out = false;  // the program read a key past the script's end
};

/// What CRITERR reports: the critical errors it raised and how they were
/// answered, and int 1Bh, 23h, 24h and BREAK as they were when it was
/// armed (before the program) and after the run.
struct BreakState {
  std::uint32_t ctrl_break = 0, dos_break = 0, critical = 0;  // segment:offset
  int checking = -1;  // BREAK: 0 off, 1 on
  bool operator==(const BreakState&) const = default;
};
void PrintTo(const BreakState& s, std::ostream* os);
struct CriticalReport {
  int raised = 0;      // critical errors raised
  int answer = -1;     // the last answer: 0 ignore, 1 retry, 2 abort, 3 fail
  int stand_in = 0;    // answers from the handler the tool put there itself
  BreakState before, after;
};

struct Result {
  Screen screen;
  int status = -1;    // ERRORLEVEL
  std::string cd;     // what CD printed, without its line end
  std::string out;    // standard output, as written
  KeyReport keys;
  std::string board;  // "" when the run left the board as built, else what changed
  std::optional<CriticalReport> critical;  // for a case with `critical`
};

// ----------------------------------------------------------------- cases ---

/// The programs a case can run: the two editions, or the harness's own
/// stand-in for tests of the harness.
struct Program {
  const char* name;     // "zarn"
  const char* file;     // as DOS sees it, on the tools drive: "ZARN.EXE"
  const char* version;  // as the banner shows it
};
inline constexpr Program kZarn{"zarn", "ZARN.EXE", "1.05"};
inline constexpr Program kZarn10{"zarn10", "ZARN10.EXE", "1.0"};
inline constexpr Program kStandIn{"standin", "STANDIN.COM", ""};
inline constexpr Program kEditions[] = {kZarn, kZarn10};
/// zarn built to take any CPU for one below a 386 (the DOS build's
/// ZARN286.EXE, for the tests only).
inline constexpr Program kZarn286{"zarn", "ZARN286.EXE", "1.05"};
/// zarn with a heap of 13.5 KB (the DOS build's ZARNHEAP.EXE, for the
/// tests only), which a list of areas with long names runs out of memory.
inline constexpr Program kZarnSmallHeap{"zarn", "ZARNHEAP.EXE", "1.05"};
/// The path DOS gives a program run from the tools drive: its Argument(0).
std::string DosPath(const Program& program);

struct Case {
  std::string name;                     // the test's name; letters, digits, _
  Program program = kZarn;
  std::string args;                     // the command tail
  std::function<void(Board&)> build;    // the board; drives by Board::MapDrive
  Keys keys;
  /// Where the run starts: a drive and a directory on it ("C:\\", "D:\\WORK").
  std::string start = "C:\\";
  /// The text mode the run starts in, set by VIDMODE before it and put
  /// back to 80x25 after the screen is copied: 40 (40x25), 80 (80x25) or
  /// 50 (80x50).
  int video = 80;
  /// Standard output goes to NNN.OUT; without it, it lands on the screen.
  bool redirect = true;
  /// CRITERR's arguments ("D F": drive D not ready, Fail allowed; "D A":
  /// Fail not allowed), armed just before the program; "": not loaded.
  std::string critical;
  /// Keys the run must leave untaken (a run that ends before all are read).
  int keys_left = 0;
  /// The program reads a key past the script's end (the feeder then ends
  /// it with status 254): only for tests of the feeder itself.
  bool reads_past_script = false;
  /// When not 0: EATMEM leaves only this many KB free for the program, as a
  /// shell or a door that keeps the rest does.
  int free_kb = 0;
  std::function<void(const Result&)> check;
};
void PrintTo(const Case& c, std::ostream* os);

/// Registers the cases of one suite, for the session and for gtest.
using CaseList = std::vector<Case> (*)();
bool RegisterSuite(const char* suite, CaseList cases);

/// Every registered case, as "Suite.Name" and the case.
std::vector<std::pair<std::string, Case>> AllCases();

// ---------------------------------------------------------------- session ---

/// Where the programs and tools are, and where the session leaves its files.
struct SessionPaths {
  fs::path results;   // the session's directory (made afresh)
  fs::path tools;     // SCRDUMP.COM, KEYFEED.COM, STANDIN.COM, VIDMODE.COM
  fs::path programs;  // ZARN.EXE, ZARN10.EXE
};

/// Builds every board, runs every case in one DOSBox session, and leaves
/// the results. Returns the process's exit status; says on stderr what went
/// wrong (DOSBox missing, a hang ended by the guard).
int RunSession(const SessionPaths& paths);

/// The result of the case registered as `key` ("Suite.Name") in the
/// session's directory, or nullopt with `why` set.
std::optional<Result> LoadResult(const fs::path& results, const std::string& key,
                                 std::string* why);

/// The session's directory the tests read (ZARN_DOS_RESULTS at build time,
/// or the environment variable of that name).
fs::path ResultsDir();

// --------------------------------------------------------- expectations ---

/// Rows 1 to 3: an empty row, the banner of `program`, an empty row.
::testing::AssertionResult HasBanner(const Screen& s, const Program& program);
/// Rows `from` to the bottom are `rows`, then blank.
::testing::AssertionResult RowsFrom(const Screen& s, int from,
                                    const std::vector<std::string>& rows);
/// "Runtime error NNN at XXXX:XXXX." and CR LF, and nothing else.
::testing::AssertionResult IsFailureLine(std::string_view out, int code);
/// The run ended with `status`, standard output holding the failure line
/// when it `fails` and nothing otherwise, and DOS left in `left` (as CD
/// shows it).
void ExpectEnd(const Result& r, int status, bool fails, const std::string& left);

/// What an 80-column screen of `height` rows shows after `stream` is
/// written from the top-left corner: "\n" is a line end, writing column 80
/// moves to the next row at once, the screen scrolls past its bottom row.
/// Rows without trailing blanks; the cursor where the next character goes.
struct Expected {
  std::vector<std::string> rows;
  Cursor cursor;
};
Expected Render(std::string_view stream, int height = 25);

}  // namespace dos

/// One suite of cases: `function` returns them. Each becomes a test
/// dos.<suite>/DosCase.Run/<name>.
#define DOS_SUITE(suite, function)                                              \
  static const bool dos_registered_##suite = ::dos::RegisterSuite(#suite, function); \
  INSTANTIATE_TEST_SUITE_P(suite, DosCase, ::testing::ValuesIn(function()),   \
                           [](const auto& info) { return info.param.name; })

/// The test every case runs (defined in harness.cc).
class DosCase : public ::testing::TestWithParam<dos::Case> {};

#endif  // ZARN_TESTS_DOS_HARNESS_H_
