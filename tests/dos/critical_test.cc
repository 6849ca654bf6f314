// Critical errors (int 24h), which DOSBox never raises: CRITERR raises them
// as DOS does for a drive that is not ready (area 9's CD-ROM drive with no
// disc), for a change of directory or a search on drive D, with a handler
// of its own in int 24h before the run, and BREAK on. The program's handler
// answers Fail where DOS allows it, so the run ends with its failure line
// and DOS's extended error 21 (drive not ready); where DOS does not, it
// returns the failed call to the run itself, to the same end. An end that
// DOS forces must still put back int 1Bh, 23h, 24h and BREAK as they were.
#include <string>
#include <vector>

#include "tests/dos/harness.h"
#include "tests/screens.h"

namespace dos {
namespace {

using screens::Jump;

constexpr int kDriveNotReady = 21;
constexpr int kFail = 3;
constexpr int kAbort = 2;
// CRITERR's "no answer yet" (its byte FFh): the handler returned to the
// caller itself.
constexpr int kNoAnswer = -1;

// Area 7's AreaPath on the CD-ROM drive D, which is there but holds no disc.
void AreaOnTheCdRom(Board& b) {
  b.MapDrive('C');
  b.MapDrive('D');
  b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "D:\\CDROM\\");
}

// The critical error met the program's handler, which answered `answer`
// (last), and the run put back what it found.
void ExpectHandledAndRestored(const Result& r, int answer) {
  ASSERT_TRUE(r.critical.has_value());
  EXPECT_GE(r.critical->raised, 1);
  EXPECT_EQ(r.critical->answer, answer);
  EXPECT_EQ(r.critical->stand_in, 0) << "the handler that was there before the run answered";
  EXPECT_EQ(r.critical->before.checking, 1);
  EXPECT_EQ(r.critical->after, r.critical->before);
}

std::vector<Case> CriticalCases() {
  std::vector<Case> cases;
  for (const Program& p : kEditions) {
    std::string suffix = std::string(p.name) == "zarn10" ? "_Zarn10" : "";
    // The change of directory meets the critical error after the jump
    // line. How the run ends depends on what DOS allows and does.
    struct Way {
      const char* name;
      const char* criterr;  // CRITERR's mode on drive D
      bool reported;        // the failure line and 21; else DOS ended it, status 0
      int answer;           // the handler's last answer, as CRITERR saw it
    };
    const Way ways[] = {
        // Fail allowed: answered Fail, the call comes back failed.
        {"Fail", "D F", true, kFail},
        // Fail not allowed (DOS 3.0): the only answer would be Abort, which
        // ends the run with status 0 as if the jump had been made. The
        // handler gives DOS no answer and returns the call failed itself.
        {"FailNotAllowed", "D A", true, kNoAnswer},
        // The same, raised where the handler cannot find the caller's return
        // below DOS's (not from one of the program's own int 21h): it
        // answers Abort, and the end DOS forces puts back what the run
        // changed.
        {"FailNotAllowedNoCallerFrame", "D B", false, kAbort},
        // DOS ends the program where it stands, whatever the handler
        // answered: through the PSP's terminate address, which puts back
        // what the run changed.
        {"EndedByDos", "D T", false, kFail},
    };
    for (const Way& way : ways) {
      Case c;
      c.name = std::string("ChangeDirectory_") + way.name + suffix;
      c.program = p;
      c.args = "C:\\BBS 7";
      c.build = AreaOnTheCdRom;
      c.critical = way.criterr;
      c.check = [&p, way](const Result& r) {
        EXPECT_TRUE(HasBanner(r.screen, p));
        EXPECT_TRUE(RowsFrom(r.screen, 4, {Jump("7", "D:\\CDROM")}));
        if (way.reported) {
          EXPECT_EQ(r.screen.cursor, (Cursor{5, 1}));
          ExpectEnd(r, kDriveNotReady, true, "D:\\");
        } else {
          EXPECT_EQ(r.status, 0);
          EXPECT_EQ(r.out, "");
        }
        ExpectHandledAndRestored(r, way.answer);
        EXPECT_EQ(r.critical->raised, 1);
      };
      cases.push_back(c);
    }
  }

  // The search for the AreaFiles on a drive that is not ready could not be
  // made: the failure line and its code, not "no AreaFiles".
  Case search;
  search.name = "AreaFilesSearch_Fail";
  search.args = "D:\\BBS 7";
  search.build = [](Board& b) {
    b.MapDrive('C');
    b.MapDrive('D');
    b.WriteAreaFile("d/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  };
  search.start = "C:\\";
  search.critical = "D F";
  search.check = [](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, kZarn));
    EXPECT_TRUE(RowsFrom(r.screen, 4, {})) << r.screen.Dump();
    ExpectEnd(r, kDriveNotReady, true, "C:\\");
    ExpectHandledAndRestored(r, kFail);
  };
  cases.push_back(search);

  // The look-up of the chosen AreaFile could not be made, the search for
  // any AreaFile after it could: a failed search, reported as such, not an
  // area that is not there ("Could not find", 66).
  Case chosen = search;
  chosen.name = "ChosenAreaFileSearch_Fail";
  chosen.critical = "D F 1";
  chosen.check = [](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, kZarn));
    EXPECT_TRUE(RowsFrom(r.screen, 4, {})) << r.screen.Dump();
    ExpectEnd(r, kDriveNotReady, true, "C:\\");
    ASSERT_TRUE(r.critical.has_value());
    EXPECT_EQ(r.critical->raised, 1);
    ExpectHandledAndRestored(r, kFail);
  };
  cases.push_back(chosen);

  // The list of areas: its search fails the same way, before any prompt.
  Case list = search;
  list.name = "AreaListSearch_Fail";
  list.args = "D:\\BBS";
  cases.push_back(list);
  return cases;
}
DOS_SUITE(Critical, CriticalCases);

// The other ways a run ends put back int 1Bh, 23h, 24h and BREAK as well:
// CRITERR armed on a drive the run never uses only reports them.
std::vector<Case> EndCases() {
  auto board = [](Board& b) {
    b.MapDrive('C');
    b.MakeDir("c/FILES");
    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  };
  struct End {
    const char* name;
    const char* args;
    Keys keys;
    int status;
  };
  const End ends[] = {
      {"Jump", "C:\\BBS 7", {}, 0},
      {"Report", "C:\\BBS 8", {}, 66},
      {"CtrlBreakAtThePrompt", "C:\\BBS", {kCtrlBreak}, 255},
      {"DosBreakWhileWriting", "C:\\BBS", {kDosBreakBusy}, 255},
  };
  std::vector<Case> cases;
  for (const End& end : ends) {
    Case c;
    c.name = end.name;
    c.args = end.args;
    c.build = board;
    c.keys = end.keys;
    c.critical = "Z F";
    c.check = [status = end.status](const Result& r) {
      EXPECT_EQ(r.status, status);
      ASSERT_TRUE(r.critical.has_value());
      EXPECT_EQ(r.critical->raised, 0);
      EXPECT_EQ(r.critical->before.checking, 1);
      EXPECT_EQ(r.critical->after, r.critical->before);
    };
    cases.push_back(c);
  }
  return cases;
}
DOS_SUITE(End, EndCases);

}  // namespace
}  // namespace dos
