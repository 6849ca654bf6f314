// Below a 386 the programs say so and end, where the first 32-bit
// instruction would hang an AT or be something else on an XT. DOSBox
// emulates a 386 or later only, so the run is the test build that takes
// every CPU for a 286; that the code up to the check is 8086 code is
// checked on the program itself (cpu_check.cmake).
#include <string>
#include <vector>

#include "tests/dos/harness.h"

namespace dos {
namespace {

// One line through the BIOS where the cursor was, status 67 (a report:
// README.TXT's ladder sends it with 64 to 66), nothing on standard output,
// the drive and directory and the board as they were.
std::vector<Case> OldCpuCases() {
  Case c;
  c.name = "NeedsA386";
  c.program = kZarn286;
  c.args = "C:\\BBS 7";
  c.build = [](Board& b) {
    b.MapDrive('C');
    b.MakeDir("c/HOME");
    b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
    b.MakeDir("c/files");
  };
  c.start = "C:\\HOME";
  c.check = [](const Result& r) {
    EXPECT_TRUE(RowsFrom(r.screen, 1, {"This program needs a 386 or later."}));
    EXPECT_EQ(r.screen.cursor, (Cursor{2, 1}));
    ExpectEnd(r, 67, false, "C:\\HOME");
  };
  return {c};
}
DOS_SUITE(OldCpu, OldCpuCases);

}  // namespace
}  // namespace dos
