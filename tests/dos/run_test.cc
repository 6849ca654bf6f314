// A run given its parameters, on DOS: the jump with and without a
// description, the reports, the usage text, and the jumps that fail; what
// the screen shows, the status, and the drive and directory left current.
//
// The rows are those the Linux edition's screen tests (tests/pty) state for
// the same cases. Where DOS differs from Linux, by design:
// - a report or failure writes no reason line to standard error: on DOS it
//   would land on the screen. Standard output holds the failure line alone,
//   ended by CR LF;
// - Argument(0) is the path DOS gives the program (T:\ZARN.EXE here);
// - the directory left behind is DOS's own current drive and directory,
//   which CD shows after the run; Linux records it for the shell instead.
#include <string>
#include <vector>

#include "tests/dos/harness.h"

namespace dos {
namespace {

std::string Jump(const std::string& area, const std::string& dir) {
  return " Jumping to Area No. " + area + " in " + dir + " !";
}

// The system directory C:\BBS holds SYSTEM7.BBS for C:\FILES\, which exists.
void StandardBoard(Board& b) {
  b.MapDrive('C');
  b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  b.MakeDir("c/FILES");
  b.MakeDir("c/HOME");
}

Case Make(std::string name, const Program& p, std::string args,
          std::function<void(Board&)> build, std::function<void(const Result&)> check) {
  Case c;
  c.name = std::move(name) + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
  c.program = p;
  c.args = std::move(args);
  c.build = std::move(build);
  c.check = std::move(check);
  return c;
}

// A run that ends normally: banner, then `rows` from row 4, the cursor on
// the row below them, status 0, nothing on standard output, `cd` current.
std::function<void(const Result&)> Lands(const Program& p, std::vector<std::string> rows,
                                         std::string cd) {
  return [&p, rows, cd](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, p));
    EXPECT_TRUE(RowsFrom(r.screen, 4, rows));
    EXPECT_EQ(r.screen.cursor, (Cursor{4 + static_cast<int>(rows.size()), 1}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.cd, cd);
  };
}

// A report: its line on row 4, an empty row, the cursor below it, its
// status; the drive and directory as they were.
std::function<void(const Result&)> Reports(const Program& p, std::string line, int status,
                                           std::string cd) {
  return [&p, line, status, cd](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, p));
    EXPECT_TRUE(RowsFrom(r.screen, 4, {line}));
    EXPECT_EQ(r.screen.cursor, (Cursor{6, 1}));
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.cd, cd);
  };
}

// A failed operation: `rows` from row 4 and nothing after them, the failure
// line alone on standard output, its code as status, `cd` current.
std::function<void(const Result&)> Fails(const Program& p, std::vector<std::string> rows, int code,
                                         std::string cd) {
  return [&p, rows, code, cd](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, p));
    EXPECT_TRUE(RowsFrom(r.screen, 4, rows));
    EXPECT_EQ(r.screen.cursor, (Cursor{4 + static_cast<int>(rows.size()), 1}));
    EXPECT_TRUE(IsFailureLine(r.out, code));
    EXPECT_EQ(r.status, code);
    EXPECT_EQ(r.cd, cd);
  };
}

const std::vector<std::string> kUsageTail = {
    "",
    " Correct syntax is :- ",
    "",
    "",  // line 5, with the path
    "",
    "  - 'system_area' is the FULL path to where your SYSTEM??.BBS files live",
    "  - 'area_number' is the File Area Number you want to jump to ",
    "",
    " Area Number parameter is optional - if omitted, you will be prompted ",
    "  for one. If still none is given, then a list of destinations is displayed.",
    "",
    " Try running it from a batch file so you don't have to keep putting in ",
    "  the system_area parameter!",
    "",
};

std::vector<Case> JumpCases() {
  std::vector<Case> cases;
  for (const Program& p : kEditions) {
    Case c = Make("WithDescription", p, "C:\\BBS 7",
                  [](Board& b) {
                    b.MapDrive('C');
                    b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\BBS\\FILES\\");
                    b.WriteDirBbs("c/bbs/FILES", "All the files\r\nsecond line\r\n");
                  },
                  Lands(p, {Jump("7", "C:\\BBS\\FILES"), " - All the files", "", ""},
                        "C:\\BBS\\FILES"));
    cases.push_back(c);
    cases.push_back(Make("NoDescription", p, "C:\\BBS 7",
                         [](Board& b) {
                           b.MapDrive('C');
                           b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\BBS\\FILES\\");
                           b.MakeDir("c/bbs/files");
                           b.WriteDirBbs("c/bbs", "Not this one\r\n");
                         },
                         Lands(p, {Jump("7", "C:\\BBS\\FILES"), ""}, "C:\\BBS\\FILES")));
    cases.push_back(Make("AreaZeroShowsZero", p, "C:\\BBS 0",
                         [](Board& b) {
                           b.MapDrive('C');
                           b.WriteAreaFile("c/bbs/SYSTEM.BBS", "C:\\BBS\\FILES\\");
                           b.WriteAreaFile("c/bbs/SYSTEM0.BBS", "C:\\WRONG\\");
                           b.WriteDirBbs("c/bbs/FILES", "Area zero");
                         },
                         Lands(p, {Jump("0", "C:\\BBS\\FILES"), " - Area zero", "", ""},
                               "C:\\BBS\\FILES")));
    // Another drive becomes current, at the area's directory.
    cases.push_back(Make("DestinationOnAnotherDrive", p, "C:\\BBS 7",
                         [](Board& b) {
                           b.MapDrive('C');
                           b.MapDrive('D');
                           b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "D:\\UP\\LOADS\\", '\0');
                           b.WriteDirBbs("d/UP/LOADS", "Uploads on D\r\n");
                         },
                         Lands(p, {Jump("7", "D:\\UP\\LOADS"), " - Uploads on D", "", ""},
                               "D:\\UP\\LOADS")));
  }
  // The drive alone: C becomes current and keeps its current directory,
  // so dir.bbs is looked for there.
  {
    Case c = Make("DriveRootKeepsCurrentDirectory", kZarn, "C:\\BBS 7",
                  [](Board& b) {
                    StandardBoard(b);
                    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\");
                    b.WriteDirBbs("c/SOME/DIR", "Started here");
                    b.WriteDirBbs("c", "Root");
                  },
                  Lands(kZarn, {Jump("7", "C:"), " - Started here", "", ""}, "C:\\SOME\\DIR"));
    c.start = "C:\\SOME\\DIR";
    cases.push_back(c);
  }
  cases.push_back(Make("LowerCaseDrive", kZarn, "C:\\BBS 7",
                       [](Board& b) {
                         StandardBoard(b);
                         b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "c:\\files\\");
                         b.WriteDirBbs("c/FILES", "Files");
                       },
                       Lands(kZarn, {Jump("7", "c:\\files"), " - Files", "", ""}, "C:\\FILES")));
  cases.push_back(Make("NoClosingBackslashLosesLastName", kZarn, "C:\\BBS 7",
                       [](Board& b) {
                         StandardBoard(b);
                         b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\BBS\\FILES");
                         b.MakeDir("c/BBS/FILES");
                         b.WriteDirBbs("c/BBS", "Parent");
                       },
                       Lands(kZarn, {Jump("7", "C:\\BBS"), " - Parent", "", ""}, "C:\\BBS")));
  // A third parameter is ignored.
  cases.push_back(Make("ThirdParameterIgnored", kZarn, "C:\\BBS 7 8 more", StandardBoard,
                       Lands(kZarn, {Jump("7", "C:\\FILES"), ""}, "C:\\FILES")));
  return cases;
}
DOS_SUITE(Jump, JumpCases);

std::vector<Case> ReportCases() {
  std::vector<Case> cases;
  for (const Program& p : kEditions) {
    // No parameter: the usage text, Argument(0) on its lines 1 and 5.
    cases.push_back(Make("Usage", p, "", StandardBoard, [&p](const Result& r) {
      std::vector<std::string> rows = {" " + DosPath(p) + " needs more parameters Boss!"};
      rows.insert(rows.end(), kUsageTail.begin(), kUsageTail.end());
      rows[4] = std::string(13, ' ') + DosPath(p) + "  system_area  [area_number]";
      for (std::string& row : rows)
        while (!row.empty() && row.back() == ' ') row.pop_back();
      EXPECT_TRUE(HasBanner(r.screen, p));
      EXPECT_TRUE(RowsFrom(r.screen, 4, rows));
      EXPECT_EQ(r.screen.cursor, (Cursor{19, 1}));
      EXPECT_EQ(r.status, 64);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.cd, "C:\\");
    }));
    cases.push_back(Make("NoAreaFiles", p, "C:\\NOPE", StandardBoard,
                         Reports(p, " No SYSTEM??.BBS files in C:\\NOPE\\ Boss!", 66, "C:\\")));
    cases.push_back(Make("AreaFileMissing", p, "C:\\BBS 8", StandardBoard,
                         Reports(p, " Could not find C:\\BBS\\SYSTEM8.BBS Boss!", 66, "C:\\")));
    cases.push_back(Make("AreaNotHooked", p, "C:\\BBS 7",
                         [](Board& b) {
                           StandardBoard(b);
                           b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "\\FILES\\");
                         },
                         Reports(p, " Don't think you've got File Area 7 hooked up Boss!", 65,
                                 "C:\\")));
  }
  // C: alone names the root of C, not its current directory, which here is
  // the system directory itself.
  {
    Case c = Make("DriveAloneNamesItsRoot", kZarn, "C: 7", StandardBoard,
                  Reports(kZarn, " No SYSTEM??.BBS files in C:\\ Boss!", 66, "C:\\BBS"));
    c.start = "C:\\BBS";
    cases.push_back(c);
  }
  cases.push_back(Make("UnmountedDriveHasNoAreaFiles", kZarn, "Q:\\BBS 7", StandardBoard,
                       Reports(kZarn, " No SYSTEM??.BBS files in Q:\\BBS\\ Boss!", 66, "C:\\")));
  cases.push_back(Make("ZeroNamesSystemBbs", kZarn, "C:\\BBS 0",
                       [](Board& b) {
                         StandardBoard(b);
                         b.WriteAreaFile("c/BBS/SYSTEM0.BBS", "C:\\FILES\\");
                       },
                       Reports(kZarn, " Could not find C:\\BBS\\SYSTEM.BBS Boss!", 66, "C:\\")));
  // Mask 63: a directory that matches SYSTEM*.BBS counts for the first check.
  cases.push_back(Make("DirectoryCountsAsAreaFileForTheFirstCheck", kZarn, "C:\\BBS 7",
                       [](Board& b) {
                         b.MapDrive('C');
                         b.MakeDir("c/BBS/SYSTEM5.BBS");
                       },
                       Reports(kZarn, " Could not find C:\\BBS\\SYSTEM7.BBS Boss!", 66, "C:\\")));
  // Area 0 not hooked: the empty AreaText, two spaces between Area and hooked.
  cases.push_back(Make("AreaZeroNotHooked", kZarn10, "C:\\BBS 0",
                       [](Board& b) {
                         StandardBoard(b);
                         b.WriteAreaFile("c/BBS/SYSTEM.BBS", " C:\\FILES\\");
                       },
                       Reports(kZarn10, " Don't think you've got File Area  hooked up Boss!", 65,
                               "C:\\")));
  return cases;
}
DOS_SUITE(Report, ReportCases);

std::vector<Case> FailureCases() {
  std::vector<Case> cases;
  for (const Program& p : kEditions) {
    // The drive exists, the directory does not: the drive stays selected,
    // at its current directory.
    Case missing = Make("DirectoryCannotBeEntered", p, "C:\\BBS 7",
                        [](Board& b) {
                          StandardBoard(b);
                          b.MapDrive('D');
                          b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "D:\\NOPE\\");
                        },
                        Fails(p, {Jump("7", "D:\\NOPE")}, 3, "D:\\"));
    missing.start = "C:\\HOME";
    cases.push_back(missing);
    // An AreaFile shorter than its record: error 100 before any jump line.
    Case short_file = Make("AreaFileShorterThanARecord", p, "C:\\BBS 7",
                           [](Board& b) {
                             StandardBoard(b);
                             b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\", ' ', 211);
                           },
                           Fails(p, {}, 100, "C:\\HOME"));
    short_file.start = "C:\\HOME";
    cases.push_back(short_file);
  }
  // A drive that cannot be selected: 15, nothing changed.
  for (const char* path : {"Q:\\X\\", "1:\\FILES\\"}) {
    Case c = Make(path[0] == 'Q' ? "UnmountedDrive" : "NoDriveLetter", kZarn, "C:\\BBS 7",
                  [path](Board& b) {
                    StandardBoard(b);
                    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", path);
                  },
                  Fails(kZarn, {Jump("7", std::string(path).substr(0, std::string(path).size() - 1))},
                        15, "C:\\HOME"));
    c.start = "C:\\HOME";
    cases.push_back(c);
  }
  // No backslash at all: no directory to jump to, the run ends instead.
  {
    Case c = Make("DriveOnlyNoBackslash", kZarn, "C:\\BBS 7",
                  [](Board& b) {
                    StandardBoard(b);
                    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:");
                  },
                  Fails(kZarn, {}, 3, "C:\\HOME"));
    c.start = "C:\\HOME";
    cases.push_back(c);
  }
  // Without redirection the failure line goes where DOS puts standard
  // output: on the screen, at the cursor, below the jump line.
  {
    Case c = Make("FailureLineOnTheScreen", kZarn, "C:\\BBS 7",
                  [](Board& b) {
                    StandardBoard(b);
                    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\NOPE\\");
                  },
                  [](const Result& r) {
                    EXPECT_EQ(r.screen.Row(4), Jump("7", "C:\\NOPE"));
                    EXPECT_TRUE(IsFailureLine(r.screen.bytes[4].substr(0, 31) + "\r\n", 3))
                        << r.screen.Row(5);
                    EXPECT_TRUE(RowsFrom(r.screen, 6, {}));
                    EXPECT_EQ(r.screen.cursor, (Cursor{6, 1}));
                    EXPECT_EQ(r.status, 3);
                    EXPECT_EQ(r.cd, "C:\\");
                  });
    c.redirect = false;
    cases.push_back(c);
  }
  return cases;
}
DOS_SUITE(Failure, FailureCases);

}  // namespace
}  // namespace dos
