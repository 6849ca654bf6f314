// Names from the board and the host as the options show them: nothing a
// hostile name holds reaches the terminal as a control, whether the
// output goes to a terminal or into a pipe; --list's first field is the
// area as it is given back; a drive nobody mapped is said once; and the
// reports name files with the separator the system directory was given in.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

// The first character in `text` that could steer a terminal or hide what
// the text says, described, or "" when there is none: a control byte
// (tab and line end allowed where the format has them), DEL, a byte that
// is not part of strict UTF-8, a C1 control written as UTF-8, or an
// invisible character that reorders, joins or hides text.
std::string Unsafe(std::string_view text, bool tabs) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = at(i);
    char where[64];
    std::snprintf(where, sizeof where, "byte %02X at %zu", c, i);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\n' && !(tabs && c == '\t')) || c == 0x7F) return where;
      ++i;
      continue;
    }
    std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                      : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return std::string(where) + " (not UTF-8)";
    char32_t cp = c & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return std::string(where) + " (not UTF-8)";
      cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    bool invisible = (cp >= 0x80 && cp <= 0x9F) || cp == 0xAD || cp == 0x61C || cp == 0x180E ||
                     (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
                     (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) ||
                     cp == 0xFEFF;
    if (invisible) {
      std::snprintf(where, sizeof where, "U+%04X at %zu", static_cast<unsigned>(cp), i);
      return where;
    }
    i += len;
  }
  return "";
}

std::string ScreenText(const Session& s) {
  std::string text;
  for (const std::string& row : s.Rows()) text += row + "\n";
  return text;
}

struct Program {
  std::string path;
  std::string name;
};

std::vector<Program> Programs() { return {{ZarnPath(), "zarn"}, {Zarn10Path(), "zarn10"}}; }

// U+202E (right-to-left override) in UTF-8, a C1 control as UTF-8, and a
// lone C1 byte (CSI on an 8-bit terminal).
constexpr char kRlo[] = "\xE2\x80\xAE";
constexpr char kC1Utf8[] = "\xC2\x9B";
constexpr char kCsi[] = "\x9B";

class ShownNamesTest : public BoardTest {
 protected:
  // A board whose names were chosen by someone out to take over the
  // sysop's terminal: in the system directory, in area directories, in a
  // drive's host directory and in descriptions.
  void MakeHostileBoard() {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM.BBS", "C:\\F\\");
    board.WriteDirBbs("c/F", "Plain\r\n");
    // No search finds these (not 8.3), so only --check names them.
    board.WriteAreaFile("c/BBS/SYSTEM\x1B]0;PWNED\a\x1B[2J\x1B[31mX.BBS", "C:\\F\\");
    board.WriteAreaFile(std::string("c/BBS/SYSTEM") + kCsi + kCsi + kCsi + ".BBS", "C:\\F\\");
    // An area whose directory's host name holds them.
    std::string odd = std::string("R") + kRlo + "V" + kC1Utf8 + kCsi;
    board.WriteAreaFile("c/BBS/SYSTEM5.BBS", "C:\\" + odd + "\\");
    board.WriteDirBbs("c/" + odd, "Odd\x1B[2J\x9B" "2J\r\n");
    // The same case-blind: the note names the directory as it is on disk.
    board.WriteAreaFile("c/BBS/SYSTEM6.BBS", "C:\\Q" + std::string(kRlo) + "\\");
    board.MakeDir("c/q" + std::string(kRlo));
    // A drive whose host directory is named so.
    d_root = board.MapDrive('D', std::string("d") + kRlo + "\x1B[31m" + kCsi).string();
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "D:\\");
    board.WriteAreaFile("c/BBS/SYSTEM8.BBS", "D:\\GONE\\");
    // An area whose directory's name holds a line feed, then an escape
    // sequence: --path refuses it, and says so escaped.
    board.WriteAreaFile("c/BBS/SYSTEM9.BBS", "C:\\L\n\x1B[2J\\");
    board.MakeDir("c/L\n\x1B[2J");
    // An area text of a lone C1 byte.
    board.WriteAreaFile(std::string("c/BBS/SYSTEM") + kCsi + ".BBS", "C:\\F\\");
  }

  Launch Piped(const std::string& program, const std::vector<std::string>& params) {
    Launch launch = LaunchFor(program, params);
    launch.terminal = false;
    return launch;
  }

  // The option with its standard output on the terminal itself.
  Launch OnTerminal(const std::string& program, const std::vector<std::string>& params) {
    Launch launch = LaunchFor(program, params);
    launch.args = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/tty", program};
    launch.args.insert(launch.args.end(), params.begin(), params.end());
    launch.rows = 60;
    return launch;
  }

  std::string d_root;
};

// Whatever the option, in a pipe: every line of standard output and
// standard error is free of controls and hidden characters.
TEST_F(ShownNamesTest, NothingFromTheBoardSteersTheTerminalInAPipe) {
  MakeHostileBoard();
  struct Case {
    std::vector<std::string> params;
    bool tabs;
  };
  const Case cases[] = {
      {{"--list", "C:\\BBS"}, true},
      {{"--check", "C:\\BBS"}, false},
      {{"--path", "C:\\BBS", "42"}, false},  // stderr names the areas there
      {{"--path", "C:\\BBS", "9"}, false},   // refused: a script could not take it
  };
  for (const Program& p : Programs()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(p.name + " " + c.params[0]);
      auto s = Run(Piped(p.path, c.params));
      EXPECT_EQ(Unsafe(s->out(), c.tabs), "") << s->out();
      EXPECT_EQ(Unsafe(s->err(), false), "") << s->err();
    }
  }
}

// On a terminal: the escape sequences in the names neither clear the
// screen nor set the title; they show as text.
TEST_F(ShownNamesTest, NothingFromTheBoardSteersTheTerminalOnATerminal) {
  MakeHostileBoard();
  auto s = Run(OnTerminal(ZarnPath(), {"--check", "C:\\BBS"}));
  EXPECT_EQ(s->exit_code(), 1);
  EXPECT_EQ(s->Row(1), "Area  Kind     What") << "the screen was cleared\n" << s->ScreenDump();
  std::string screen = ScreenText(*s);
  EXPECT_NE(screen.find("\\x1B]0;PWNED"), std::string::npos) << s->ScreenDump();
  EXPECT_NE(screen.find("\\x9B"), std::string::npos) << s->ScreenDump();
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));

  s = Run(OnTerminal(ZarnPath(), {"--list", "C:\\BBS"}));
  EXPECT_EQ(s->exit_code(), 0);
  screen = ScreenText(*s);
  // The override shows as its bytes, not as a reversal of what follows.
  EXPECT_NE(screen.find("R\\xE2\\x80\\xAEV"), std::string::npos) << s->ScreenDump();

  // --path on a terminal is read by the eye; in a pipe it stays the exact
  // host path that scripts hand on.
  s = Run(OnTerminal(ZarnPath(), {"--path", "C:\\BBS", "7"}));
  EXPECT_EQ(s->exit_code(), 0);
  EXPECT_NE(ScreenText(*s).find("\\x1B[31m"), std::string::npos) << s->ScreenDump();
  s = Run(Piped(ZarnPath(), {"--path", "C:\\BBS", "7"}));
  EXPECT_EQ(s->out(), d_root + "\n");
  // A name no script could be handed is refused on a terminal too, the
  // reason on standard error escaped.
  for (bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "on a terminal" : "in a pipe");
    s = Run(terminal ? OnTerminal(ZarnPath(), {"--path", "C:\\BBS", "9"})
                     : Piped(ZarnPath(), {"--path", "C:\\BBS", "9"}));
    EXPECT_EQ(s->exit_code(), 101);
    EXPECT_EQ(s->out(), "");
    EXPECT_EQ(ScreenText(*s).find_first_not_of('\n'), std::string::npos) << s->ScreenDump();
    EXPECT_NE(s->err().find("/L\\x0A\\x1B[2J, but its host path holds a line feed"),
              std::string::npos)
        << s->err();
  }
}

// ---------------------------------------------------------------------------
// --list's first field, handed back to --path, opens the very AreaFile of
// its line: no code page conversion, and an escape that --path reads.

class ListedAreaTest : public ShownNamesTest {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    // Each AreaFile leads to a directory of its own, so --path shows which
    // one it opened.
    auto area = [&](const std::string& name, const std::string& dir) {
      board.WriteAreaFile("c/BBS/" + name, "C:\\" + dir + "\\");
      board.WriteDirBbs("c/" + dir, dir + "\r\n");
    };
    area("SYSTEM.BBS", "PLAIN");
    area("SYSTEM0.BBS", "ZERO");           // no area text opens it
    area("SYSTEM7.BBS", "SEVEN");
    area("SYSTEM\x82.BBS", "CP437");       // a DOS name in code page 437
    area("SYSTEM\xC3\xA9.BBS", "UTF8");    // the same letter as a Linux name
    area("SYSTEM\x9B.BBS", "CSI");         // a byte that steers terminals
  }

  // The lines of --list: first field to third (the host directory).
  std::vector<std::pair<std::string, std::string>> Listed(const Program& p) {
    auto s = Run(Piped(p.path, {"--list", "C:\\BBS"}));
    EXPECT_EQ(s->exit_code(), 0);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& line : SplitLines(s->out())) {
      std::size_t a = line.find('\t');
      std::size_t b = line.find('\t', a + 1);
      std::size_t c = line.find('\t', b + 1);
      EXPECT_NE(c, std::string::npos) << line;
      if (c == std::string::npos) continue;
      lines.emplace_back(line.substr(0, a), line.substr(b + 1, c - b - 1));
    }
    return lines;
  }
};

TEST_F(ListedAreaTest, FirstFieldGivenBackToPathOpensTheSameArea) {
  const std::string c = board.Path("c").string();
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto lines = Listed(p);
    std::map<std::string, std::string> area_of;  // host directory -> first field
    for (const auto& [area, host] : lines) area_of[host] = area;
    const std::map<std::string, std::string> want = {
        {c + "/PLAIN", "0"},       {c + "/ZERO", ""},          {c + "/SEVEN", "7"},
        {c + "/CP437", "\\x82"},   {c + "/UTF8", "\xC3\xA9"},  {c + "/CSI", "\\x9B"},
    };
    EXPECT_EQ(area_of, want);
    std::set<std::string> seen;
    for (const auto& [area, host] : lines) {
      if (area.empty()) continue;
      EXPECT_TRUE(seen.insert(area).second) << "listed twice: " << area;
      SCOPED_TRACE("area " + area);
      auto s = Run(Piped(p.path, {"--path", "C:\\BBS", area}));
      EXPECT_EQ(s->exit_code(), 0) << s->err();
      EXPECT_EQ(s->out(), host + "\n");
    }
    // The areas a missing one's reason names are those same fields.
    auto s = Run(Piped(p.path, {"--path", "C:\\BBS", "42"}));
    EXPECT_NE(s->err().find("; areas there: 0 7 \\x82 \\x9B \xC3\xA9\n"), std::string::npos)
        << s->err();
  }
}

// SYSTEM0.BBS beside SYSTEM.BBS: --check says once that no area opens it,
// and judges nothing inside it (no jump reads it).
TEST_F(ListedAreaTest, CheckReportsTheUnusedAreaFileOnce) {
  board.WriteAreaFile("c/BBS/SYSTEM0.BBS", "C:\\NOWHERE\\");
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto s = Run(Piped(p.path, {"--check", "C:\\BBS"}));
    std::size_t about = 0;
    for (const std::string& line : SplitLines(s->out())) {
      // A finding about a file begins with its name.
      about += line.find(": SYSTEM0.BBS") != std::string::npos;
      EXPECT_EQ(line.find("NOWHERE"), std::string::npos) << line;
    }
    EXPECT_EQ(about, 1u) << s->out();
    // The areas are named as --list gives them.
    EXPECT_EQ(s->out().find("\xE2\x94\x9C"), std::string::npos) << "a code page 437 glyph\n"
                                                               << s->out();
  }
}

// ---------------------------------------------------------------------------
// --list on a board with areas on drives nobody mapped: the list is
// complete, and standard error says once per drive what to set.

TEST_F(ShownNamesTest, ListSaysOncePerDriveThatItIsNotMapped) {
  board.MapDrive('C');
  board.WriteAreaFile("c/BBS/SYSTEM1.BBS", "C:\\F\\");
  board.MakeDir("c/F");
  board.WriteAreaFile("c/BBS/SYSTEM2.BBS", "R:\\FILES\\");
  board.WriteAreaFile("c/BBS/SYSTEM3.BBS", "Q:\\ONE\\");
  board.WriteAreaFile("c/BBS/SYSTEM4.BBS", "Q:\\TWO\\");
  board.WriteAreaFile("c/BBS/SYSTEM5.BBS", "q:\\THREE\\");
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto s = Run(Piped(p.path, {"--list", "C:\\BBS"}));
    EXPECT_EQ(s->exit_code(), 0);
    EXPECT_EQ(SplitLines(s->out()).size(), 5u) << s->out();
    std::vector<std::string> err = SplitLines(s->err());
    ASSERT_EQ(err.size(), 2u) << s->err();
    EXPECT_TRUE(err[0].starts_with(p.name + ": ")) << err[0];
    EXPECT_NE(err[0].find("drive Q: is not mapped; set ZARN_DRIVE_Q"), std::string::npos) << err[0];
    EXPECT_NE(err[1].find("drive R: is not mapped; set ZARN_DRIVE_R"), std::string::npos) << err[1];
  }
}

// ---------------------------------------------------------------------------
// The names in reports: a system directory given as a host path keeps its
// slashes; one given as a DOS path keeps its backslashes.

struct SeparatorCase {
  const char* name;
  std::vector<std::string> params;  // "{R}" is the board's root
  std::string typed;                // no-terminal keyboard, or nothing
  std::string line;                 // a line of the screen, "{R}" the root
  std::string err;                  // part of the line on standard error
  int status;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }

class ReportSeparator : public BoardTest, public ::testing::WithParamInterface<SeparatorCase> {};

std::string WithRoot(std::string text, const std::string& root) {
  for (std::size_t at = text.find("{R}"); at != std::string::npos; at = text.find("{R}", at))
    text.replace(at, 3, root);
  return text;
}

TEST_P(ReportSeparator, NamesFilesWithTheSeparatorItWasGiven) {
  const SeparatorCase& c = GetParam();
  board.MapDrive('C');
  board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  board.MakeDir("c/FILES");
  const std::string root = board.root().string();
  std::vector<std::string> params;
  for (const std::string& p : c.params) params.push_back(WithRoot(p, root));
  Launch launch = LaunchFor(ZarnPath(), params);
  launch.terminal = false;
  auto s = Start(launch);
  if (!c.typed.empty()) s->Type(c.typed);
  s->CloseInput();
  ASSERT_TRUE(s->WaitForExit());
  // Long lines wrap at the 80th column: the line is looked for in the
  // output without its line ends.
  std::string flat;
  for (char ch : s->out()) {
    if (ch != '\n' && ch != '\r') flat += ch;
  }
  EXPECT_NE(flat.find(WithRoot(c.line, root)), std::string::npos) << s->out();
  EXPECT_NE(s->err().find(WithRoot(c.err, root)), std::string::npos) << s->err();
  EXPECT_EQ(s->exit_code(), c.status);
}

const SeparatorCase kSeparators[] = {
    {"HostPathAreaMissing", {"{R}/c/BBS", "4"}, "",
     " Could not find {R}/c/BBS/SYSTEM4.BBS Boss!", "no area file {R}/c/BBS/SYSTEM4.BBS", 66},
    {"HostPathWithSlashAreaMissing", {"{R}/c/BBS/", "4"}, "",
     " Could not find {R}/c/BBS/SYSTEM4.BBS Boss!", "no area file {R}/c/BBS/SYSTEM4.BBS", 66},
    {"HostPathNoAreaFiles", {"{R}/c/NOPE", "4"}, "",
     " No SYSTEM??.BBS files in {R}/c/NOPE/ Boss!", "{R}/c/NOPE/", 66},
    {"HostPathReadingNotice", {"{R}/c/BBS"}, "\n42\n",
     " Now reading all SYSTEM*.BBS files in : {R}/c/BBS/. Please Wait.",
     "no area file {R}/c/BBS/SYSTEM42.BBS", 66},
    {"DosPathKeepsBackslashes", {"C:\\BBS", "4"}, "",
     " Could not find C:\\BBS\\SYSTEM4.BBS Boss!", "no area file C:\\BBS\\SYSTEM4.BBS", 66},
    {"DriveAloneKeepsBackslash", {"C:", "4"}, "", " No SYSTEM??.BBS files in C:\\ Boss!",
     "C:\\", 66},
};
INSTANTIATE_TEST_SUITE_P(Reports, ReportSeparator, ::testing::ValuesIn(kSeparators),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownNamesTest, PathReasonUsesTheHostPathsSlashes) {
  board.MapDrive('C');
  board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  const std::string sys = board.Path("c/BBS").string();
  for (const char* option : {"--path", "--list"}) {
    SCOPED_TRACE(option);
    std::vector<std::string> params = {option, board.Path("c/NOPE").string()};
    if (std::string(option) == "--path") params.push_back("7");
    auto s = Run(Piped(ZarnPath(), params));
    EXPECT_EQ(s->exit_code(), 66);
    EXPECT_NE(s->err().find(board.Path("c/NOPE").string() + "/"), std::string::npos) << s->err();
    EXPECT_EQ(s->err().find('\\'), std::string::npos) << s->err();
  }
  auto s = Run(Piped(ZarnPath(), {"--path", sys, "4"}));
  EXPECT_EQ(s->exit_code(), 66);
  EXPECT_NE(s->err().find("no area file " + sys + "/SYSTEM4.BBS"), std::string::npos) << s->err();
}

}  // namespace
}  // namespace pty
