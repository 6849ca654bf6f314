#include "tests/screens.h"

namespace screens {

std::string BannerPrefix(std::string_view version) {
  return " Zarn!   Version " + std::string(version) + "    -0-0-    ";
}

std::string Jump(std::string_view area, std::string_view dir) {
  return " Jumping to Area No. " + std::string(area) + " in " + std::string(dir) + " !";
}

std::vector<std::string> UsageLines(std::string_view program) {
  const std::string name(program);
  return {
      " " + name + " needs more parameters Boss!",
      "",
      " Correct syntax is :- ",
      "",
      std::string(13, ' ') + name + "  system_area  [area_number]",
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
}

std::vector<std::string> FirstQuestionRows() {
  return {"", " Enter the destination area number or nothing for a list",
          "  of possible destinations.", "", std::string(kPromptRow)};
}

std::string Entry(std::string_view label, std::string_view name) {
  auto pad = [](std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
  };
  return pad(label, 2) + " = " + pad(name, 8) + "   ";
}

std::string Letters(char from, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(from + i % 26);
  return text;
}

namespace {

using pty::Board;

// The system directory C:\BBS holds SYSTEM7.BBS for C:\FILES\, which
// exists, and C:\HOME is a place to start from.
void StandardBoard(Board& b) {
  b.MapDrive('C');
  b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\");
  b.MakeDir("c/FILES");
  b.MakeDir("c/HOME");
}

// The standard board with area 7's AreaPath replaced.
std::function<void(Board&)> Area7(std::string path, char filler = ' ') {
  return [path, filler](Board& b) {
    StandardBoard(b);
    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", path, filler);
  };
}

// A report: its line, the empty line after it; the drive and directory
// as the run found them.
RunCase Report(std::string name, unsigned editions, std::function<void(Board&)> build,
               std::vector<std::string> params, std::string line, int status) {
  return {.name = std::move(name),
          .editions = editions,
          .build = std::move(build),
          .params = std::move(params),
          .rows = {std::move(line), ""},
          .ending = Ending::kReports,
          .status = status,
          .left = "C:\\"};
}

}  // namespace

std::vector<RunCase> JumpCases() {
  const std::vector<std::string> area7 = {"C:\\BBS", "7"};
  std::vector<RunCase> cases = {
      {.name = "WithDescription",
       .build =
           [](Board& b) {
             b.MapDrive('C');
             b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\BBS\\FILES\\");
             b.WriteDirBbs("c/bbs/FILES", "All the files\r\nsecond line\r\n");
           },
       .params = area7,
       .rows = {Jump("7", "C:\\BBS\\FILES"), " - All the files", "", ""},
       .left = "C:\\BBS\\FILES"},
      // A description elsewhere on the board is not the area's.
      {.name = "NoDescription",
       .build =
           [](Board& b) {
             b.MapDrive('C');
             b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\BBS\\FILES\\");
             b.MakeDir("c/bbs/files");
             b.WriteDirBbs("c/bbs", "Not this one\r\n");
           },
       .params = area7,
       .rows = {Jump("7", "C:\\BBS\\FILES"), ""},
       .left = "C:\\BBS\\FILES"},
      // Area 0 is SYSTEM.BBS, not SYSTEM0.BBS, and the jump line shows 0.
      {.name = "AreaZeroShowsZero",
       .build =
           [](Board& b) {
             b.MapDrive('C');
             b.WriteAreaFile("c/bbs/SYSTEM.BBS", "C:\\BBS\\FILES\\");
             b.WriteAreaFile("c/bbs/SYSTEM0.BBS", "C:\\WRONG\\");
             b.WriteDirBbs("c/bbs/FILES", "Area zero");
           },
       .params = {"C:\\BBS", "0"},
       .rows = {Jump("0", "C:\\BBS\\FILES"), " - Area zero", "", ""},
       .left = "C:\\BBS\\FILES"},
      // Another drive becomes current, at the area's directory.
      {.name = "DestinationOnAnotherDrive",
       .build =
           [](Board& b) {
             b.MapDrive('C');
             b.MapDrive('D');
             b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "D:\\UP\\LOADS\\", '\0');
             b.WriteDirBbs("d/UP/LOADS", "Uploads on D\r\n");
           },
       .params = area7,
       .rows = {Jump("7", "D:\\UP\\LOADS"), " - Uploads on D", "", ""},
       .left = "D:\\UP\\LOADS"},
      // The drive alone: C becomes current and keeps its current
      // directory, where the run started, so dir.bbs is looked for there
      // and not in C's root.
      {.name = "DriveRootKeepsCurrentDirectory",
       .editions = kZarnOnly,
       .build =
           [](Board& b) {
             Area7("C:\\")(b);
             b.WriteDirBbs("c/SOME/DIR", "Started here");
             b.WriteDirBbs("c", "Root");
           },
       .params = area7,
       .start = "C:\\SOME\\DIR",
       .rows = {Jump("7", "C:"), " - Started here", "", ""},
       .left = "C:\\SOME\\DIR"},
      {.name = "LowerCaseDrive",
       .editions = kZarnOnly,
       .build =
           [](Board& b) {
             Area7("c:\\files\\")(b);
             b.WriteDirBbs("c/FILES", "Files");
           },
       .params = area7,
       .rows = {Jump("7", "c:\\files"), " - Files", "", ""},
       .left = "C:\\FILES"},
      // No closing backslash: the last name is lost and its parent entered.
      {.name = "NoClosingBackslashLosesLastName",
       .editions = kZarnOnly,
       .build =
           [](Board& b) {
             Area7("C:\\BBS\\FILES")(b);
             b.WriteDirBbs("c/BBS", "Parent");
             b.WriteDirBbs("c/BBS/FILES", "Files");
           },
       .params = area7,
       .rows = {Jump("7", "C:\\BBS"), " - Parent", "", ""},
       .left = "C:\\BBS"},
      {.name = "ThirdParameterIgnored",
       .editions = kZarnOnly,
       .build = StandardBoard,
       .params = {"C:\\BBS", "7", "8", "more"},
       .rows = {Jump("7", "C:\\FILES"), ""},
       .left = "C:\\FILES"},
  };
  return cases;
}

std::vector<RunCase> ReportCases() {
  std::vector<RunCase> cases = {
      Report("NoAreaFiles", kBoth, StandardBoard, {"C:\\NOPE"},
             " No SYSTEM??.BBS files in C:\\NOPE\\ Boss!", 66),
      Report("AreaFileMissing", kBoth, StandardBoard, {"C:\\BBS", "8"},
             " Could not find C:\\BBS\\SYSTEM8.BBS Boss!", 66),
      Report("AreaNotHooked", kBoth, Area7("\\FILES\\"), {"C:\\BBS", "7"},
             " Don't think you've got File Area 7 hooked up Boss!", 65),
      Report("UnmountedDriveHasNoAreaFiles", kBoth, StandardBoard, {"Q:\\BBS", "7"},
             " No SYSTEM??.BBS files in Q:\\BBS\\ Boss!", 66),
      Report("ZeroNamesSystemBbs", kBoth,
             [](Board& b) {
               StandardBoard(b);
               b.WriteAreaFile("c/BBS/SYSTEM0.BBS", "C:\\FILES\\");
             },
             {"C:\\BBS", "0"}, " Could not find C:\\BBS\\SYSTEM.BBS Boss!", 66),
      // Every kind of entry that matches SYSTEM*.BBS counts for the first
      // check, a directory too; the area's own file is still missing.
      Report("DirectoryCountsAsAreaFileForTheFirstCheck", kBoth,
             [](Board& b) {
               b.MapDrive('C');
               b.MakeDir("c/BBS/SYSTEM5.BBS");
             },
             {"C:\\BBS", "7"}, " Could not find C:\\BBS\\SYSTEM7.BBS Boss!", 66),
      // Area 0 not hooked: the empty AreaText, two spaces between Area and
      // hooked.
      Report("AreaZeroNotHooked", kBoth,
             [](Board& b) {
               StandardBoard(b);
               b.WriteAreaFile("c/BBS/SYSTEM.BBS", " C:\\FILES\\");
             },
             {"C:\\BBS", "0"}, " Don't think you've got File Area  hooked up Boss!", 65),
  };
  // C: alone names the root of C, not its current directory, which here is
  // the system directory itself.
  RunCase drive_alone = Report("DriveAloneNamesItsRoot", kBoth, StandardBoard, {"C:", "7"},
                               " No SYSTEM??.BBS files in C:\\ Boss!", 66);
  drive_alone.start = drive_alone.left = "C:\\BBS";
  cases.push_back(drive_alone);
  return cases;
}

std::vector<RunCase> FailureCases() {
  const std::vector<std::string> area7 = {"C:\\BBS", "7"};
  return {
      // The drive exists, the directory does not: the drive stays selected,
      // at its current directory (its root: the run started on C).
      {.name = "DirectoryCannotBeEntered",
       .build =
           [](Board& b) {
             Area7("D:\\NOPE\\")(b);
             b.MapDrive('D');
           },
       .params = area7,
       .start = "C:\\HOME",
       .rows = {Jump("7", "D:\\NOPE")},
       .ending = Ending::kFails,
       .status = 3,
       .left = "D:\\",
       .reason_has = {"D:\\NOPE", "{root}/d"}},
      // An AreaFile shorter than its record: error 100 before any jump line.
      {.name = "AreaFileShorterThanARecord",
       .build =
           [](Board& b) {
             StandardBoard(b);
             b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\", ' ', 211);
           },
       .params = area7,
       .start = "C:\\HOME",
       .rows = {},
       .ending = Ending::kFails,
       .status = 100,
       .left = "C:\\HOME",
       .reason_has = {"C:\\BBS\\SYSTEM7.BBS"}},
      // A drive that cannot be selected: 15, nothing changed.
      {.name = "UnmountedDrive",
       .editions = kZarnOnly,
       .build = Area7("Q:\\X\\"),
       .params = area7,
       .start = "C:\\HOME",
       .rows = {Jump("7", "Q:\\X")},
       .ending = Ending::kFails,
       .status = 15,
       .left = "C:\\HOME",
       .reason_has = {"ZARN_DRIVE_Q"}},
      {.name = "NoDriveLetter",
       .editions = kZarnOnly,
       .build = Area7("1:\\FILES\\"),
       .params = area7,
       .start = "C:\\HOME",
       .rows = {Jump("7", "1:\\FILES")},
       .ending = Ending::kFails,
       .status = 15,
       .left = "C:\\HOME",
       .reason_has = {"1:\\FILES"}},
      // No backslash at all: no directory to jump to; the run ends instead
      // of stepping past the start of the text or going nowhere.
      {.name = "DriveOnlyNoBackslash",
       .editions = kZarnOnly,
       .build = Area7("C:"),
       .params = area7,
       .start = "C:\\HOME",
       .rows = {},
       .ending = Ending::kFails,
       .status = 3,
       .left = "C:\\HOME"},
  };
}

}  // namespace screens
