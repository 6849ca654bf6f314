// The options: --help, --version, --path, --list, --check, "--" and the
// usage errors, on both editions. An option answers on standard output
// without the banner or the dialogue, never touches the terminal and never
// writes ZARN_CWD_FILE.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"

namespace pty {
namespace {

using namespace std::string_literals;

struct Program {
  std::string path;
  std::string name;
  std::string version;
};

std::vector<Program> Programs() {
  return {{ZarnPath(), "zarn", "1.05"}, {Zarn10Path(), "zarn10", "1.0"}};
}

class OptionsTest : public BoardTest {
 protected:
  // Runs with no terminal and a ZARN_CWD_FILE that must stay unwritten.
  std::unique_ptr<Session> Answer(const std::string& program,
                                  const std::vector<std::string>& params) {
    Launch launch = LaunchFor(program, params);
    launch.terminal = false;
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    return Run(launch);
  }

  // C:\BBS with an area for each way a jump ends.
  void MakeJumpBoard() {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
    board.WriteDirBbs("c/files", "Files for all\r\n");
    board.WriteAreaFile("c/BBS/SYSTEM3.BBS", "C:\\GONE\\");
    board.WriteAreaFile("c/BBS/SYSTEM4.BBS", "Q:\\FILES\\");
    board.WriteAreaFile("c/BBS/SYSTEM5.BBS", "FILES\\");
    board.WriteAreaFile("c/BBS/SYSTEM6.BBS", "C:FILES");
    board.WriteAreaFile("c/BBS/SYSTEM8.BBS", "C:\\FILES\\", ' ', 211);
    board.WriteAreaFile("--odd-dir/SYSTEM7.BBS", "C:\\FILES\\");
    // Directories whose host names a command substitution cannot give
    // back: a line feed at the end, beside the name without it, and one
    // inside. On a drive of their own, so that C:'s listings stay as they are.
    board.MapDrive('D');
    board.MakeDir("d/UP");
    board.MakeDir("d/UP\n");
    board.MakeDir("d/U\nP");
    board.WriteAreaFile("c/BBS/SYSTEM9.BBS", "D:\\UP\n\\");
    board.WriteAreaFile("c/BBS/SYSTEMA.BBS", "D:\\U\nP\\");
  }
};

TEST_F(OptionsTest, TableOfOptionCasesOnBothEditions) {
  MakeJumpBoard();
  const std::string files = board.Path("c/files").string();
  const std::string d = board.Path("d").string();
  struct Case {
    std::vector<std::string> params;
    int status;
    std::string out;  // "*..." : contains; otherwise exactly
    std::string err;  // a part of it; empty: nothing at all
  };
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    const Case cases[] = {
        {{"--help"}, 0, "*" + p.name + " --path SYSTEM_AREA AREA", ""},
        {{"-h"}, 0, "*ZARN_DRIVE_<L>", ""},
        {{"--version"}, 0, p.name + " " + p.version + "\n", ""},
        {{"--path", "C:\\BBS", "7"}, 0, files + "\n", ""},
        {{"--path", "c:/bbs", "7"}, 0, files + "\n", ""},
        {{"--path", board.Path("c/BBS").string(), "7"}, 0, files + "\n", ""},
        {{"--path", "C:\\BBS", "3"}, 3, "", "changing directory to \"C:\\GONE\""},
        {{"--path", "C:\\BBS", "4"}, 15, "", "drive Q: is not mapped"},
        {{"--path", "C:\\BBS", "5"}, 65, "", "names no drive"},
        {{"--path", "C:\\BBS", "6"}, 3, "", "finding the directory in the area path"},
        {{"--path", "C:\\BBS", "8"}, 100, "", "reading the area file"},
        {{"--path", "C:\\BBS", "42"}, 66, "", "no area file C:\\BBS\\SYSTEM42.BBS"},
        // "$( )" would hand a script d/UP, or two names: refused.
        {{"--path", "C:\\BBS", "9"}, 101, "",
         "area 9 leads to " + d + "/UP\\x0A, but its host path holds a line feed"},
        {{"--path", "C:\\BBS", "A"}, 101, "",
         "area A leads to " + d + "/U\\x0AP, but its host path holds a line feed"},
        {{"--path", "C:\\BBS", "*"}, 66, "", "names no area file"},
        {{"--path", "C:\\NOPE", "7"}, 66, "", "no SYSTEM*.BBS files in C:\\NOPE\\"},
        {{"--path", "R:\\BBS", "7"}, 66, "", "drive R: is not mapped"},
        {{"--list", "C:\\NOPE"}, 66, "", "no SYSTEM*.BBS files in C:\\NOPE\\"},
        // The list is whole; area 4's drive is not mapped, which is said.
        {{"--list", "C:\\BBS"}, 0, "*7\tC:\\FILES\\\t" + files + "\tFiles for all\n",
         "drive Q: is not mapped; set ZARN_DRIVE_Q to the host directory of drive Q (area 4)"},
        {{"--check", "C:\\NOPE"}, 66, "", "no SYSTEM*.BBS files in C:\\NOPE\\"},
        {{"--check", "C:\\BBS\\SYSTEM7.BBS"}, 66, "", "no SYSTEM*.BBS files"},
        {{"--init", "bash"}, 0, "*complete -F _zarn zarn zarn10", ""},
        {{"--init", "fish"}, 0, "*function __zarn_jump", ""},
        {{"--init", "tcsh"}, 64, "", "--init takes bash, zsh, ksh, sh (dash) or fish, not 'tcsh'"},
        {{"--dirs", "C:\\"}, 0, "C:\\BBS\\\nC:\\files\\\n", ""},
        {{"--dirs", "c:\\f"}, 0, "c:\\files\\\n", ""},
        {{"--dirs", "C:/bbs/"}, 0, "", ""},  // files only
        {{"--dirs", "C:X"}, 0, "", ""},
        {{"--dirs", "Q:\\F"}, 3, "", "drive Q: is not mapped"},
        {{"--dirs", "BBS"}, 64, "", "--dirs takes a DOS path that starts with a drive"},
        {{"--bogus"}, 64, "", "unknown option '--bogus'; see '" + p.name + " --help'"},
        {{"-x", "C:\\BBS"}, 64, "", "unknown option '-x'"},
        {{"--path"}, 64, "", "--path needs SYSTEM_AREA AREA"},
        {{"--path", "C:\\BBS"}, 64, "", "--path needs SYSTEM_AREA AREA"},
        {{"--list"}, 64, "", "--list needs SYSTEM_AREA"},
        {{"--check", "C:\\BBS", "7"}, 64, "", "--check takes only SYSTEM_AREA"},
        {{"--version", "x"}, 64, "", "--version takes no parameters"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.params[0] + (c.params.size() > 1 ? " " + c.params[1] : ""));
      auto s = Answer(p.path, c.params);
      EXPECT_EQ(s->exit_code(), c.status);
      if (c.out.starts_with("*")) {
        EXPECT_NE(s->out().find(c.out.substr(1)), std::string::npos) << s->out();
      } else {
        EXPECT_EQ(s->out(), c.out);
      }
      EXPECT_EQ(s->out().find("Zarn!"), std::string::npos) << "no banner";
      if (c.err.empty()) {
        EXPECT_EQ(s->err(), "");
      } else {
        EXPECT_NE(s->err().find(c.err), std::string::npos) << s->err();
        EXPECT_TRUE(s->err().starts_with(p.name + ": ")) << s->err();
        EXPECT_EQ(s->err().find('\n'), s->err().size() - 1) << "one line";
      }
      EXPECT_EQ(ReadCwdFile(), std::nullopt) << "ZARN_CWD_FILE written";
    }
  }
}

// What a shell's command substitution captures from --path is the area's
// directory, or nothing and a status that is not 0: never the sibling that
// the sh family's stripping of line feeds leaves, nor fish's pieces.
TEST_F(OptionsTest, CommandSubstitutionNeverGetsAnotherDirectory) {
  MakeJumpBoard();
  struct Shell {
    std::string path;
    std::string script;  // $0/$argv[1] the program, then the area
  };
  const Shell shells[] = {
      {"/bin/bash",
       "d=$(\"$0\" --path 'C:\\BBS' \"$1\"); echo \"status=$?\"; [ -z \"$d\" ] || "
       "printf '[%s]\\n' \"$d\""},
      {"/bin/sh",
       "d=$(\"$0\" --path 'C:\\BBS' \"$1\"); echo \"status=$?\"; [ -z \"$d\" ] || "
       "printf '[%s]\\n' \"$d\""},
      {"/usr/bin/fish",
       "set d (\"$argv[1]\" --path 'C:\\BBS' $argv[2]); echo \"status=$status\"; "
       "for x in $d; printf '[%s]\\n' $x; end"},
  };
  for (const Shell& sh : shells) {
    if (access(sh.path.c_str(), X_OK) != 0) continue;
    for (const char* area : {"7", "9", "A"}) {
      SCOPED_TRACE(sh.path + " area " + area);
      Launch launch = LaunchFor(sh.path, {});
      launch.terminal = false;
      launch.env["HOME"] = CwdFilePath().parent_path().string();
      launch.env["XDG_CONFIG_HOME"] = CwdFilePath().parent_path().string();
      launch.env["XDG_DATA_HOME"] = CwdFilePath().parent_path().string();
      launch.args = {sh.path, "-c", sh.script};
      launch.args.push_back(ZarnPath());
      launch.args.push_back(area);
      auto s = Run(launch);
      EXPECT_EQ(s->exit_code(), 0) << s->err();
      std::string want = area == "7"s ? "status=0\n[" + board.Path("c/files").string() + "]\n"
                                      : "status=101\n";
      EXPECT_EQ(s->out(), want) << s->err();
    }
  }
}

// --check names each area --path refuses, on its line, as a problem.
TEST_F(OptionsTest, CheckNamesTheAreasASubstitutionCannotCarry) {
  MakeJumpBoard();
  const std::string d = board.Path("d").string();
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto s = Answer(p.path, {"--check", "C:\\BBS"});
    EXPECT_EQ(s->exit_code(), 1);
    std::vector<std::string> lines = SplitLines(s->out());
    for (const std::string& want :
         {"9: area directory " + d + "/UP\\x0A: its host path holds a line feed",
          "A: area directory " + d + "/U\\x0AP: its host path holds a line feed"}) {
      bool seen = false;
      for (const std::string& line : lines) seen |= line.starts_with(want);
      EXPECT_TRUE(seen) << "no line starting with: " << want << "\n" << s->out();
    }
    // The other areas are plain: area 7's directory draws no such line.
    EXPECT_EQ(s->out().find("7: area directory"), std::string::npos) << s->out();
  }
}

TEST_F(OptionsTest, DoubleDashEndsTheOptionsAndTheDialogueRuns) {
  MakeJumpBoard();
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto s = Answer(p.path, {"--", "--odd-dir", "7"});
    EXPECT_EQ(s->exit_code(), 0);
    EXPECT_NE(s->out().find(" Zarn!   Version " + p.version), std::string::npos) << s->out();
    EXPECT_NE(s->out().find(" Jumping to Area No. 7 in C:\\FILES !"), std::string::npos);
    EXPECT_EQ(ReadCwdFile(), board.Path("c/files").string());
    // After "--" an option's name is a system area like any other.
    s = Answer(p.path, {"--", "--help"});
    EXPECT_EQ(s->exit_code(), 66);
    EXPECT_NE(s->out().find(" No SYSTEM??.BBS files in --help\\ Boss!"), std::string::npos);
  }
}

TEST_F(OptionsTest, PathOnATerminalLeavesItAsItWas) {
  MakeJumpBoard();
  Launch launch = LaunchFor(ZarnPath(), {"--path", "C:\\BBS", "7"});
  launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
  auto s = Run(launch);
  EXPECT_EQ(s->exit_code(), 0);
  EXPECT_EQ(s->out(), board.Path("c/files").string() + "\n");
  EXPECT_EQ(s->Row(1), "");
  EXPECT_EQ(s->Row(2), "") << "no banner on the screen";
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  EXPECT_EQ(ReadCwdFile(), std::nullopt);
}

// A board with every problem the check knows, and the lines --list makes
// of it.
class SickBoardTest : public OptionsTest {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    auto area = [&](const std::string& name, std::string_view path) {
      board.WriteAreaFile("c/BBS/" + name, path);
    };
    area("SYSTEM.BBS", "C:\\FILES\\");
    board.WriteDirBbs("c/FILES", "All\tfiles \x82t\xE9\r\nsecond line\r\n");
    area("SYSTEM0.BBS", "C:\\FILES\\");                         // beside SYSTEM.BBS, same dir
    board.WriteAreaFile("c/BBS/SYSTEM1.BBS", "C:\\FILES\\", ' ', 211);  // short record
    area("SYSTEM2.BBS", "FILES\\");                             // no drive
    area("SYSTEM3.BBS", "C:FILES");                             // no backslash
    area("SYSTEM4.BBS", "Q:\\FILES\\");                         // drive not mapped
    area("SYSTEM5.BBS", "D:\\FILES\\");                         // drive names a file
    area("SYSTEM6.BBS", "C:\\GONE\\");                          // directory missing
    area("SYSTEM7.BBS", "C:\\LOCKED\\");                        // can't be entered
    board.WriteDirBbs("c/LOCKED", "Locked\r\n");
    area("SYSTEM8.BBS", "C:\\MIXED\\");                         // case only: a note
    board.WriteDirBbs("c/Mixed", "Mixed case\r\n");
    area("SYSTEM9.BBS", "C:\\NODESC\\");                        // no dir.bbs
    board.MakeDir("c/NODESC");
    area("SYSTEMA.BBS", "C:\\BADDESC\\");                       // dir.bbs unreadable
    board.MakeDir("c/BADDESC/dir.bbs");
    area("SYSTEMB.BBS", "C:\\NEW\x01LINE\\");                   // control byte, missing
    area("SYSTEM-1.BBS", "C:\\MINUS\\");                        // zarn10: no slot
    board.WriteDirBbs("c/MINUS", "Minus one\r\n");
    area("SYSTEM123.BBS", "C:\\FILES\\");                       // not 8.3, text too long
    area("system 1.bbs", "C:\\FILES\\");                        // not 8.3
    not_a_dir = board.WriteFile("d-is-a-file", "x").string();
    std::filesystem::permissions(board.Path("c/LOCKED"), std::filesystem::perms::none);
  }

  Launch SickLaunch(const std::string& program, const std::vector<std::string>& params,
                    bool terminal) {
    Launch launch = LaunchFor(program, params);
    launch.terminal = terminal;
    launch.env["ZARN_DRIVE_D"] = not_a_dir;
    launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
    // Root enters any directory; the locked one must stay locked.
    launch.as_nobody = geteuid() == 0;
    return launch;
  }

  std::string not_a_dir;
};

TEST_F(SickBoardTest, CheckReportsEveryProblemOnALineOfItsArea) {
  const std::string c = board.Path("c").string();
  // Lines both editions give, in the order of zarn's search.
  const std::vector<std::string> common = {
      "123: \"SYSTEM123.BBS\" is not an 8.3 name: no search finds it",
      " 1: \"system 1.bbs\" is not an 8.3 name: no search finds it",
      "0: SYSTEM0.BBS lies beside SYSTEM.BBS: area 0 always opens SYSTEM.BBS",
      "8: note: MIXED is Mixed on disk, found only by ignoring case",
      "1: SYSTEM1.BBS is too short: the file holds 211 bytes, a record needs 212",
      "2: area path \"FILES\\\": it names no drive",
      "3: area path \"C:FILES\": it holds no backslash",
      "4: area path \"Q:\\FILES\\\": drive Q: is not mapped; set ZARN_DRIVE_Q",
      "5: area path \"D:\\FILES\\\": ZARN_DRIVE_D is set to " + not_a_dir +
          ", which is not a directory",
      "6: area path \"C:\\GONE\\\": the area directory is missing: no such directory (" + c +
          "/GONE)",
      "7: area directory " + c + "/LOCKED can't be entered: ",
      "9: no dir.bbs in " + c + "/NODESC: the area has no description",
      "A: dir.bbs in " + c + "/BADDESC can't be read: not a regular file",
      "B: area path \"C:\\NEW\\x01LINE\\\": the area directory is missing",
      // SYSTEM0.BBS is said once, above: no area opens it, so nothing in
      // it (its directory, shared with area 0) is judged.
  };
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto s = Run(SickLaunch(p.path, {"--check", "C:\\BBS"}, false));
    EXPECT_EQ(s->exit_code(), 1);
    EXPECT_EQ(s->err(), "");
    EXPECT_EQ(ReadCwdFile(), std::nullopt);
    std::vector<std::string> lines = SplitLines(s->out());
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> want = common;
    if (p.name == "zarn") {
      want[0] += ", and its area text is longer than two characters";
    } else {
      want.push_back("-1: SYSTEM-1.BBS is left out of the list: its area number lies outside");
      want.push_back("0: SYSTEM.BBS is left out of the list: area 0 is listed for SYSTEM0.BBS");
      // "A" and "B" read as no number, which is 0.
      want.push_back("A: SYSTEMA.BBS is left out of the list: area 0 is listed for SYSTEMB.BBS");
    }
    for (const std::string& w : want) {
      bool seen = false;
      for (const std::string& line : lines) seen |= line.starts_with(w);
      EXPECT_TRUE(seen) << "no line starting with: " << w << "\n" << s->out();
    }
    std::size_t problems = want.size() - 1;  // all but the note
    EXPECT_EQ(lines.size(), want.size() + 1) << s->out();
    EXPECT_EQ(lines.back(), "14 areas checked, " + std::to_string(problems) +
                                " problems, 1 note");
  }
}

TEST_F(SickBoardTest, CheckOnATerminalIsATable) {
  // Standard output on the terminal itself, where the table is for the eye.
  Launch launch = SickLaunch("/bin/sh", {}, true);
  launch.args = {"/bin/sh", "-c", "exec \"$0\" --check 'C:\\BBS' >/dev/tty", ZarnPath()};
  launch.rows = 60;
  auto s = Run(launch);
  EXPECT_EQ(s->exit_code(), 1);
  EXPECT_EQ(s->Row(1), "Area  Kind     What");
  EXPECT_TRUE(s->Row(2).starts_with("----  -------  ----")) << s->ScreenDump();
  EXPECT_EQ(s->Row(3),
            "123   problem  \"SYSTEM123.BBS\" is not an 8.3 name: no search finds it, and its");
  EXPECT_EQ(s->Row(4), "               area text is longer than two characters, which a list cannot");
  EXPECT_EQ(s->Row(5), "               show");
  std::vector<std::string> rows = s->Rows();
  bool summary = false;
  for (const std::string& row : rows) summary |= row == "14 areas checked, 13 problems, 1 note";
  EXPECT_TRUE(summary) << s->ScreenDump();
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
}

TEST_F(SickBoardTest, ListGivesEveryAreaFileInTheEditionsOrder) {
  const std::string c = board.Path("c").string();
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    auto s = Run(SickLaunch(p.path, {"--list", "C:\\BBS"}, false));
    EXPECT_EQ(s->exit_code(), 0);
    // The list is whole; the drives that cannot be selected are said once
    // each, in letter order.
    EXPECT_EQ(s->err(), p.name + ": ZARN_DRIVE_D is set to " + not_a_dir +
                            ", which is not a directory (area 5)\n" + p.name +
                            ": drive Q: is not mapped; set ZARN_DRIVE_Q to the host directory of "
                            "drive Q (area 4)\n");
    EXPECT_EQ(ReadCwdFile(), std::nullopt);
    std::vector<std::string> lines = SplitLines(s->out());
    std::string areas;
    for (const std::string& line : lines) {
      std::size_t tabs = 0;
      for (char ch : line) tabs += ch == '\t';
      EXPECT_EQ(tabs, 3u) << line;
      // Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict)
      // in a const char* + std::string temporary once optimising.
      if (!areas.empty()) areas += ' ';
      areas.append(line, 0, line.find('\t'));
    }
    // SYSTEM0.BBS, which no area opens, has no area to give back.
    EXPECT_EQ(areas, p.name == "zarn" ? "-1 0  1 2 3 4 5 6 7 8 9 A B"
                                      : "B 1 2 3 4 5 6 7 8 9 -1 0  A");
    auto line_of = [&](const std::string& area) {
      for (const std::string& line : lines) {
        if (line.starts_with(area + "\t")) return line;
      }
      return std::string();
    };
    // The description as UTF-8 from code page 437, its tab escaped.
    EXPECT_EQ(line_of("0"), "0\tC:\\FILES\\\t" + c + "/FILES\tAll\\x09files \xC3\xA9t\xCE\x98");
    EXPECT_EQ(line_of("8"), "8\tC:\\MIXED\\\t" + c + "/Mixed\tMixed case");
    EXPECT_EQ(line_of("1"), "1\t\t\t");  // too short to read
    EXPECT_EQ(line_of("2"), "2\tFILES\\\t\t");
    EXPECT_EQ(line_of("4"), "4\tQ:\\FILES\\\t\t");
    EXPECT_EQ(line_of("9"), "9\tC:\\NODESC\\\t" + c + "/NODESC\t");
    EXPECT_EQ(line_of("B"), "B\tC:\\NEW\\x01LINE\\\t\t");
  }
}

}  // namespace
}  // namespace pty
