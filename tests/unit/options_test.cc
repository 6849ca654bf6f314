// The command line's options, the --list field escaping, and the board
// check's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/board_check.h"
#include "linux/options.h"
#include "linux/reports.h"
#include "linux/shell_modes.h"
#include "platform/escape.h"

namespace zarn {
namespace {

using namespace std::string_literals;

TEST(ParseOptions, TableOfCommandLines) {
  struct Case {
    std::vector<std::string_view> args;
    Mode mode;
    std::vector<std::string> operands;
    std::string error;  // a part of it
  } cases[] = {
      {{}, Mode::kDialogue, {}, ""},
      {{"C:\\BBS", "7"}, Mode::kDialogue, {}, ""},
      {{"/srv/bbs/c/BBS"}, Mode::kDialogue, {}, ""},
      {{"-5"}, Mode::kDialogue, {}, ""},  // no letter: a (strange) system area
      {{"-"}, Mode::kDialogue, {}, ""},
      {{"C:\\BBS", "--help"}, Mode::kDialogue, {}, ""},  // only the first argument
      {{"--help"}, Mode::kHelp, {}, ""},
      {{"-h"}, Mode::kHelp, {}, ""},
      {{"--version"}, Mode::kVersion, {}, ""},
      {{"--path", "C:\\BBS", "7"}, Mode::kPath, {"C:\\BBS", "7"}, ""},
      {{"--list", "C:\\BBS"}, Mode::kList, {"C:\\BBS"}, ""},
      {{"--check", "/srv/bbs/c/BBS"}, Mode::kCheck, {"/srv/bbs/c/BBS"}, ""},
      {{"--init", "bash"}, Mode::kInit, {"bash"}, ""},
      {{"--dirs", "C:\\B"}, Mode::kDirs, {"C:\\B"}, ""},
      {{"--init"}, Mode::kUsageError, {}, "--init needs SHELL"},
      {{"--dirs", "C:\\", "x"}, Mode::kUsageError, {}, "--dirs takes only DOS_PATH"},
      {{"--path", "C:\\BBS"}, Mode::kUsageError, {}, "--path needs SYSTEM_AREA AREA"},
      {{"--path", "C:\\BBS", "7", "8"}, Mode::kUsageError, {}, "--path takes only"},
      {{"--list"}, Mode::kUsageError, {}, "--list needs SYSTEM_AREA"},
      {{"--check", "a", "b"}, Mode::kUsageError, {}, "--check takes only SYSTEM_AREA"},
      {{"--list", ""}, Mode::kUsageError, {}, "empty parameter"},
      {{"--help", "x"}, Mode::kUsageError, {}, "--help takes no parameters"},
      {{"--bogus"}, Mode::kUsageError, {}, "unknown option '--bogus'"},
      {{"---"}, Mode::kUsageError, {}, "unknown option '---'"},
      {{"-x", "C:\\BBS"}, Mode::kUsageError, {}, "unknown option '-x'"},
      {{"-help"}, Mode::kUsageError, {}, "unknown option '-help'"},
      {{"--\x1b[2J"}, Mode::kUsageError, {}, "'--\\x1B[2J'"},  // never steers a terminal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : std::string(c.args[0]));
    Options o = ParseOptions(c.args);
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.operands, c.operands);
    EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
    EXPECT_FALSE(o.end_marker);
  }
}

TEST(ParseOptions, DoubleDashEndsTheOptionsAndIsDropped) {
  Options o = ParseOptions({"--", "--odd-dir", "7"});
  EXPECT_EQ(o.mode, Mode::kDialogue);
  EXPECT_TRUE(o.end_marker);
  EXPECT_FALSE(ParseOptions({"C:\\BBS", "--"}).end_marker);
}

TEST(HelpAndVersion, NameTheEditionAndWhatAUserNeeds) {
  EXPECT_EQ(VersionLine(kZarn), "zarn 1.05\n");
  EXPECT_EQ(VersionLine(kZarn10), "zarn10 1.0\n");
  for (const Edition* e : {&kZarn, &kZarn10}) {
    std::string help = HelpText(*e);
    std::string p(e->program);
    for (std::string want : {p + " SYSTEM_AREA [AREA]", p + " --path SYSTEM_AREA AREA",
                             "--list SYSTEM_AREA"s, "--check SYSTEM_AREA"s, "--help, -h"s,
                             "--version"s, "ZARN_DRIVE_<L>"s, "ZARN_CWD_FILE"s, "man " + p,
                             "ZARN_CWD_FD"s, p + " --init SHELL", p + " --dirs DOS_PATH",
                             "eval \"$(" + p + " --init bash)\"", p + " --init fish | source",
                             "1 --check found problems"s,
                             // Every code a failed DOS operation ends with.
                             "2, 3, 4, 5, 15, 100, 101 a failed DOS operation"s}) {
      EXPECT_NE(help.find(want), std::string::npos) << want;
    }
    // Read on an 80-column terminal, and with no install path in it: the
    // --init line works wherever zarn is installed.
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
      EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    }
    EXPECT_EQ(help.find("/usr/share"), std::string::npos);
    EXPECT_EQ(help.find("jump not"), std::string::npos);
    EXPECT_EQ(help.back(), '\n');
  }
  EXPECT_EQ(UsageReason("zarn10"),
            "no system area given; usage: zarn10 SYSTEM_AREA [AREA]; see 'zarn10 --help' "
            "or 'man zarn10'");
}

TEST(InitText, EachShellGetsItsFunctionsThenItsCompletion) {
  struct Case {
    std::string_view shell;
    std::string_view starts;   // the functions' file
    std::string_view holds;    // its completion, or the functions' again
  } cases[] = {
      {"bash", "# zarn shell integration for sh-family", "complete -F _zarn zarn zarn10"},
      {"zsh", "# zarn shell integration for sh-family", "compdef _zarn zarn zarn10"},
      {"ksh", "# zarn shell integration for sh-family", "_zarn_jump()"},
      {"sh", "# zarn shell integration for sh-family", "_zarn_jump()"},
      {"dash", "# zarn shell integration for sh-family", "_zarn_jump()"},
      {"fish", "# zarn shell integration for fish", "complete -c zarn -c zarn10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    std::string_view text = InitText(c.shell);
    EXPECT_TRUE(text.starts_with(c.starts));
    EXPECT_NE(text.find(c.holds), std::string_view::npos);
  }
  EXPECT_EQ(InitText("ksh").find("complete"), std::string_view::npos);
  for (std::string_view other : {"tcsh", "", "Bash", "bash "}) EXPECT_TRUE(InitText(other).empty());
}

TEST(BoardField, KeepsEveryLineSplittableAtItsTabs) {
  struct Case {
    std::string bytes;
    bool cp437;
    std::string field;
  } cases[] = {
      {"C:\\BBS\\FILES\\", true, "C:\\BBS\\FILES\\"},
      {"a\tb", true, "a\\x09b"},
      {"a\nb\rc", false, "a\\x0Ab\\x0Dc"},
      // A host name is escaped as standard error escapes it: C1 controls,
      // raw or as UTF-8, and a right-to-left override steer no terminal.
      {"R\xE2\x80\xAEV\xC2\x9B\x9B", false, "R\\xE2\\x80\\xAEV\\xC2\\x9B\\x9B"},
      {"\x1b[2J", true, "\\x1B[2J"},
      {"x\x7Fy", true, "x\\x7Fy"},
      {"\0"s, true, "\\x00"},
      {"\x82t\xE9", true, "\xC3\xA9t\xCE\x98"},      // code page 437: e-acute, Theta
      {"caf\xC3\xA9", false, "caf\xC3\xA9"},          // a host name stays as it is
      {"\xB0\xB1", true, "\xE2\x96\x91\xE2\x96\x92"},  // shades
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cp437 ? BoardField(c.bytes) : EscapeForLog(c.bytes), c.field) << c.field;
  }
}

// --list's first field is the area escaped as standard error escapes it;
// --path takes it back to the very bytes.
TEST(UnescapeHex, GivesBackWhatTheEscapeWrote) {
  for (std::string area : {"7"s, "AB"s, "\x82"s, "\xC3\xA9"s, "\x9B"s, "\x1B["s, "~"s,
                           "\xE2\x80\xAE"s, "-1"s}) {
    EXPECT_EQ(UnescapeHex(EscapeForLog(area)), area) << area;
  }
  struct Case {
    std::string field;
    std::string area;
  } cases[] = {
      {"\\x82", "\x82"},  {"\\x9b", "\x9B"},     {"\xC3\xA9", "\xC3\xA9"},
      {"7", "7"},         {"\\x4", "\\x4"},     {"\\xZZ", "\\xZZ"},
      {"\\x00", "\\x00"},  // no name holds a zero byte
      {"\\", "\\"},        {"\\x5C", "\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnescapeHex(c.field), c.area) << c.field;
}

std::vector<std::string> Names(const std::vector<ListedFile>& files) {
  std::vector<std::string> out;
  for (const ListedFile& f : files) out.push_back(f.name + (f.hidden.empty() ? "" : " (hidden)"));
  return out;
}

TEST(ListOrder, FollowsEachEditionsScreenListAndPutsTheLeftOutLast) {
  std::vector<std::string> found = {"SYSTEM-1.BBS", "SYSTEM.BBS", "SYSTEM07.BBS", "SYSTEM12.BBS",
                                    "SYSTEM2.BBS", "SYSTEM7.BBS", "SYSTEMAB.BBS"};
  EXPECT_EQ(Names(ListOrder(found, CatalogueStyle::kSearchOrder)),
            std::vector<std::string>(found));
  // By number: 07 and 7 share slot 7, where the later one shows; AB reads
  // as 0 and takes slot 0 from SYSTEM.BBS; -1 has no slot.
  EXPECT_EQ(Names(ListOrder(found, CatalogueStyle::kByNumber)),
            (std::vector<std::string>{"SYSTEMAB.BBS", "SYSTEM2.BBS", "SYSTEM7.BBS",
                                      "SYSTEM12.BBS", "SYSTEM-1.BBS (hidden)",
                                      "SYSTEM.BBS (hidden)", "SYSTEM07.BBS (hidden)"}));
  EXPECT_EQ(ListOrder({"SYSTEM.BBS"}, CatalogueStyle::kByNumber)[0].area_text, "0");

  std::vector<std::string> many;
  for (int i = 0; i < 257; ++i) many.push_back("SYSTEM" + std::to_string(i) + ".BBS");
  std::vector<ListedFile> listed = ListOrder(many, CatalogueStyle::kSearchOrder);
  ASSERT_EQ(listed.size(), 257u);
  EXPECT_TRUE(listed[254].hidden.empty());
  EXPECT_FALSE(listed[255].hidden.empty());
  EXPECT_EQ(listed[256].name, "SYSTEM256.BBS");
}

TEST(BoardCheck, AreaPathsWithoutDriveOrBackslash) {
  EXPECT_EQ(AreaPathProblem(std::string("C:\\FILES\\") + std::string(31, ' ')), "");
  EXPECT_EQ(AreaPathProblem("C:\\"), "");
  EXPECT_NE(AreaPathProblem("FILES\\").find("no drive"), std::string::npos);
  EXPECT_NE(AreaPathProblem(std::string(40, '\0')).find("no drive"), std::string::npos);
  EXPECT_NE(AreaPathProblem("C:FILES").find("no backslash"), std::string::npos);
  // A backslash behind the first zero byte is not part of the path.
  EXPECT_NE(AreaPathProblem("C:X\0\\\\"s).find("no backslash"), std::string::npos);
  EXPECT_EQ(AreaPathWithoutFiller("C:\\A\\   \0junk\\"s), "C:\\A\\");
}

TEST(BoardCheck, NamesNoRunCanUse) {
  std::vector<std::string> entries = {"SYSTEM.BBS", "SYSTEM0.BBS", "SYSTEM123.BBS",
                                      "system 1.bbs", "SYSTEM7.BBS", "notes.txt", "SYSTEMX.TXT"};
  std::vector<std::string> found = {"SYSTEM.BBS", "SYSTEM0.BBS", "SYSTEM7.BBS"};
  std::vector<Finding> zarn = NameFindings(entries, found, CatalogueStyle::kSearchOrder);
  std::vector<std::string> lines;
  for (const Finding& f : zarn) lines.push_back(f.area + "|" + f.text);
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("123|\"SYSTEM123.BBS\" is not an 8.3 name"), std::string::npos);
  EXPECT_NE(lines[0].find("longer than two characters"), std::string::npos);
  EXPECT_NE(lines[1].find(" 1|\"system 1.bbs\" is not an 8.3 name"), std::string::npos);
  EXPECT_NE(lines[2].find("0|SYSTEM0.BBS lies beside SYSTEM.BBS"), std::string::npos);
  // zarn10 lists by number: SYSTEM0.BBS and SYSTEM.BBS share slot 0 too.
  std::vector<Finding> zarn10 = NameFindings(entries, found, CatalogueStyle::kByNumber);
  ASSERT_EQ(zarn10.size(), 4u);
  EXPECT_EQ(zarn10[0].text.find("longer than two"), std::string::npos);
  EXPECT_NE(zarn10[3].text.find("SYSTEM.BBS is left out of the list"), std::string::npos);
  EXPECT_TRUE(NameFindings({"SYSTEM.BBS"}, {"SYSTEM.BBS"}, CatalogueStyle::kByNumber).empty());
}

TEST(BoardCheck, CaseOnlyNoteNamesWhatDiffers) {
  EXPECT_EQ(CaseOnlyNote("\\BBS\\FILES", {"BBS", "FILES"}), "");
  EXPECT_EQ(CaseOnlyNote("\\BBS\\FILES", {"BBS", "Files"}),
            "BBS\\FILES is BBS\\Files on disk, found only by ignoring case");
  EXPECT_EQ(CaseOnlyNote("\\A\\..\\B\\.\\C", {"b", "C"}),
            "B\\C is b\\C on disk, found only by ignoring case");
  EXPECT_EQ(CaseOnlyNote("FILES", {"HOME", "FILES"}), "");  // relative to the drive's directory
}

// What "$(zarn --path ...)" captures must be the directory: the sh family
// drops line feeds at the end, fish splits at every one. Nothing else is
// changed by a command substitution.
TEST(BoardCheck, HostPathsACommandSubstitutionCannotCarry) {
  struct Case {
    std::string host;
    bool carried;
  };
  const Case cases[] = {
      {"/srv/bbs/c/UP", true},
      {"/srv/bbs/c/UP\n", false},     // $( ) drops it: the sibling UP
      {"/srv/bbs/c/UP\n\n", false},
      {"/srv/bbs/c/U\nP", false},     // fish splits it in two
      {"/srv/bbs\n/c/UP", false},     // anywhere on the way, the drive's root too
      {"\n/srv", false},
      {"/srv/bbs/c/UP\r", true},      // kept by every shell
      {"/srv/bbs/c/UP ", true},
      {"/srv/bbs/c/U\tP", true},
      {"/srv/bbs/c/\x1B[7m", true},   // kept; a terminal sees it escaped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EscapeForLog(c.host));
    std::string problem = SubstitutionProblem(c.host);
    if (c.carried) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find("line feed"), std::string::npos) << problem;
      EXPECT_NE(problem.find("rename"), std::string::npos) << problem;
    }
  }
  // The reason names the area and the directory, escaped, on one line.
  std::string reason = UncarriedPathReason("7", "/srv/c/UP\n", SubstitutionProblem("/srv/c/UP\n"));
  EXPECT_TRUE(reason.starts_with("area 7 leads to /srv/c/UP\\x0A, but its host path holds a "
                                 "line feed"))
      << reason;
  EXPECT_EQ(reason.find('\n'), std::string::npos);
  EXPECT_TRUE(UncarriedPathReason("", "/x\n", "y").starts_with("area 0 leads to"));
}

TEST(BoardCheck, SharedDirectoriesNameTheFirstArea) {
  std::vector<Finding> f =
      SharedDirectories({{"1", "/c/a"}, {"2", "/c/b"}, {"3", "/c/a"}, {"4", "/c/a"}});
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].area, "3");
  EXPECT_EQ(f[0].text, "leads to the same directory as area 1 (/c/a)");
  EXPECT_EQ(f[1].area, "4");
}

}  // namespace
}  // namespace zarn
