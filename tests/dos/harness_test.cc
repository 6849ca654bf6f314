// The harness and its DOS tools, tested with a stand-in program whose every
// step is known: that a screen, a status, a directory and typed keys are
// seen as they are, so that a fault of the harness cannot pass for one of
// the programs, or hide one.
#include <string>
#include <vector>

#include "tests/dos/harness.h"

namespace dos {
namespace {

// STANDIN dir status keys mode: BIOS lines, a change of directory, `keys`
// keys shown as hex words, "done", "to stdout" on standard output, `status`.
Case StandIn(std::string name, std::string args, Keys keys) {
  Case c;
  c.name = std::move(name);
  c.program = kStandIn;
  c.args = std::move(args);
  c.keys = std::move(keys);
  c.build = [](Board& b) {
    b.MapDrive('C');
    b.MakeDir("c/SUB");
    b.MakeDir("c/HOME");
    b.MapDrive('D');
    b.MakeDir("d/WORK");
  };
  c.start = "C:\\HOME";
  return c;
}

std::vector<Case> HarnessCases() {
  std::vector<Case> cases;
  {
    // More keys than the BIOS buffer holds; status, directory and standard
    // output apart from the screen.
    Case c = StandIn("TwentyKeysStatusDirectoryAndStdout", "C:\\SUB 7 20 R",
                     Type("abcdefghijklmnopqrst"));
    c.check = [](const Result& r) {
      EXPECT_TRUE(RowsFrom(r.screen, 1,
                           {"STANDIN here",
                            "1E61 3062 2E63 2064 1265 2166 2267 2368 1769 246A 256B 266C 326D "
                            "316E 186F 1970",
                            "1071 1372 1F73 1474", "done"}));
      EXPECT_EQ(r.screen.cursor, (Cursor{4, 5}));
      EXPECT_EQ(r.status, 7);
      EXPECT_EQ(r.cd, "C:\\SUB");
      EXPECT_EQ(r.out, "to stdout\r\n");
      EXPECT_EQ(r.keys.reads, 20);
    };
    cases.push_back(c);
  }
  {
    // AH=00h gets the grey keys with E0h turned into 0, AH=10h as they are.
    Case c = StandIn("ExtendedKeysAsTheBiosGivesThem", "C: 0 3 R", {kUpGrey, kUpPad, kF1});
    c.check = [](const Result& r) { EXPECT_EQ(r.screen.Row(2), "4800 4800 3B00"); };
    cases.push_back(c);
    Case e = StandIn("EnhancedReadKeepsE0", "C: 0 3 E", {kUpGrey, kLeftGrey, kF5});
    e.check = [](const Result& r) { EXPECT_EQ(r.screen.Row(2), "48E0 4BE0 3F00"); };
    cases.push_back(e);
  }
  {
    // Ctrl-Break: int 1Bh at the third read, then the 0000h key; the
    // stand-in notices its flag there and ends as the program does.
    Case c = StandIn("CtrlBreakAtItsPlaceInTheScript", "C:\\SUB 0 5 R",
                     Type("ab") + Keys{kCtrlBreak} + Type("c"));
    c.keys_left = 1;
    c.check = [](const Result& r) {
      EXPECT_TRUE(RowsFrom(r.screen, 1, {"STANDIN here", "1E61 3062 ^C"}));
      EXPECT_EQ(r.screen.cursor, (Cursor{3, 1}));
      EXPECT_EQ(r.status, 255);
      EXPECT_EQ(r.cd, "C:\\SUB");
      EXPECT_EQ(r.keys.breaks, 1);
      EXPECT_EQ(r.keys.reads, 3);
    };
    cases.push_back(c);
  }
  {
    // DOS's ^C (int 23h), raised while the program polls the keyboard.
    Case c = StandIn("DosBreakWhilePolling", "C: 0 5 P", Type("a") + Keys{kDosBreakBusy} + Type("b"));
    c.keys_left = 1;
    c.check = [](const Result& r) {
      EXPECT_EQ(r.screen.Row(2), "1E61 ^C");
      EXPECT_EQ(r.status, 255);
      EXPECT_EQ(r.keys.breaks, 1);
      EXPECT_GE(r.keys.polls, 2);
    };
    cases.push_back(c);
  }
  {
    // A break for a waiting program: the polls before the read see no key.
    Case c = StandIn("CtrlBreakForAWaitingProgram", "C: 0 5 P", Type("a") + Keys{kCtrlBreak});
    c.check = [](const Result& r) {
      EXPECT_EQ(r.screen.Row(2), "1E61 ^C");
      EXPECT_EQ(r.status, 255);
      EXPECT_EQ(r.keys.breaks, 1);
      EXPECT_EQ(r.keys.reads, 2);
    };
    cases.push_back(c);
  }
  {
    // A read past the script ends the run at once instead of waiting.
    Case c = StandIn("ReadPastTheScriptEndsTheRun", "C: 0 3 R", Type("a"));
    c.reads_past_script = true;
    c.check = [](const Result& r) {
      EXPECT_EQ(r.status, 254);
      EXPECT_EQ(r.screen.Row(2), "1E61");
    };
    cases.push_back(c);
  }
  {
    // Unredirected, standard output lands on the screen at the cursor.
    Case c = StandIn("StdoutOnTheScreenWithoutRedirection", "D:\\WORK 0 0 R", {});
    c.redirect = false;
    c.check = [](const Result& r) {
      EXPECT_TRUE(RowsFrom(r.screen, 1, {"STANDIN here", "", "doneto stdout"}));
      EXPECT_EQ(r.screen.cursor, (Cursor{4, 1}));
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.cd, "D:\\WORK");
    };
    cases.push_back(c);
  }
  return cases;
}
DOS_SUITE(Harness, HarnessCases);

}  // namespace
}  // namespace dos
