#include "tests/screens.h"

#include "tests/screen_model.h"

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

Keys Type(std::string_view text) { return {{Key::kText, std::string(text)}}; }

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

namespace {

const Keys kBackspace = {{Key::kBackspace}};
const Keys kBreak = {{Key::kBreak}};

// The rows and cursor of a screen `stream` leaves from the top-left corner,
// trailing blanks dropped.
void Renders(KeyCase& c, const std::string& stream, int height = 25) {
  zarn::ScreenModel m = zarn::ModelScreen(stream, height);
  c.rows = m.rows;
  c.cursor = {m.row, m.col};
}

// An entry alone on its row, as the row shows it.
std::string Shown(std::string entry) {
  while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  return entry;
}

// The list, the pick line and the prompt answered with `answer`, then the
// jump to `dir`: the whole screen as a stream.
std::string ListThenJump(const std::string& entries, const std::string& answer,
                         const std::string& dir) {
  return entries + "\n\n" + std::string(kPick) + "\n\n" + std::string(kPrompt) + answer +
         "\n\n" + Jump(answer, dir) + "\n\n";
}

}  // namespace

std::vector<KeyCase> PromptCases() {
  std::vector<KeyCase> cases;
  // The first question under the banner; a typed area jumps at once: no
  // scan (which would fail on the short SYSTEM2.BBS), no list.
  {
    KeyCase c{.name = "TypedArea",
              .build =
                  [](Board& b) {
                    b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
                    b.MakeDir("c/files");
                    b.WriteAreaFile("c/bbs/SYSTEM2.BBS", "C:\\BROKEN\\", ' ', 211);
                  },
              .keys = Type("7\r"),
              .banner = true,
              .from = 4,
              .rows = FirstQuestionRows(),
              .cursor = {12, 1},
              .left = "C:\\FILES"};
    c.rows.back() += " 7";
    c.rows.insert(c.rows.end(), {"", Jump("7", "C:\\FILES"), ""});
    cases.push_back(c);
  }

  // About 30 areas: the list, two empty answers at the second prompt (the
  // re-prompt in place), then an area; its run covers the " Where to
  // buddy?" row. Five entries fill a row exactly: six rows, no blank row
  // between. zarn lists in search order (1, 10 to 19, 2, 20 to 29, 3, 30,
  // 4 to 9), zarn10 by slot.
  {
    auto thirty = [](Board& b) {
      for (int n = 1; n <= 30; ++n)
        b.WriteAreaFile("c/bbs/SYSTEM" + std::to_string(n) + ".BBS",
                        "C:\\AREA" + std::to_string(n) + "\\");
      b.MakeDir("c/AREA12");
    };
    std::string zarn, zarn10;
    for (const char* n : {"1",  "10", "11", "12", "13", "14", "15", "16", "17", "18",
                          "19", "2",  "20", "21", "22", "23", "24", "25", "26", "27",
                          "28", "29", "3",  "30", "4",  "5",  "6",  "7",  "8",  "9"})
      zarn += Entry(n, std::string("AREA") + n);
    for (int n = 1; n <= 30; ++n) zarn10 += Entry(std::to_string(n), "AREA" + std::to_string(n));
    for (const auto& [editions, entries] : {std::pair{kZarnOnly, zarn}, std::pair{kZarn10Only, zarn10}}) {
      KeyCase c{.name = "ListThirtyAreasRepromptThenJump",
                .editions = editions,
                .build = thirty,
                .keys = Type("\r\r\r12\r"),
                .left = "C:\\AREA12"};
      Renders(c, ListThenJump(entries, "12", "C:\\AREA12"));
      cases.push_back(c);
    }
  }

  // The re-prompt as it stands: ended by the break key at the third answer.
  cases.push_back({.name = "RepromptInPlace",
                   .build = [](Board& b) { b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\"); },
                   .keys = Type("\r\r\r") + kBreak,
                   .rows = {Shown(Entry("7", "FILES")), "", std::string(kPick), "",
                            " Area Number : ^C", "", std::string(kWhere)},
                   .cursor = {6, 1},
                   .ending = Ending::kBreaks,
                   .status = 255});

  // An AreaFile shorter than its record ends the scan with error 100: no
  // list, no second question.
  cases.push_back({.name = "ShortAreaFileEndsTheScan",
                   .build =
                       [](Board& b) {
                         b.WriteAreaFile("c/bbs/SYSTEM1.BBS", "C:\\ONE\\");
                         b.WriteAreaFile("c/bbs/SYSTEM2.BBS", "C:\\TWO\\", ' ', 211);
                         b.WriteAreaFile("c/bbs/SYSTEM3.BBS", "C:\\THREE\\");
                       },
                   .keys = Type("\r"),
                   .from = 8,
                   .rows = {std::string(kPromptRow), "",
                            " Now reading all SYSTEM*.BBS files in : C:\\BBS\\. Please Wait."},
                   .cursor = {11, 1},
                   .ending = Ending::kFails,
                   .status = 100});

  // 260 AreaFiles: zarn lists the first 255 in search order (one of them,
  // 05, has no drive and is not shown); an area past the list can still be
  // typed. zarn10 files them by number: 00 to 77 where both characters are
  // digits, every other name in slot 0, where the last one (6Z) stays. The
  // list is longer than the screen, and the run scrolls it up.
  {
    const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto name = [digits](int i) {
      return std::string{digits[static_cast<std::size_t>(i / 36)],
                         digits[static_cast<std::size_t>(i % 36)]};
    };
    auto board = [name](Board& b) {
      for (int i = 0; i < 260; ++i) {
        std::string text = name(i);
        b.WriteAreaFile("c/bbs/SYSTEM" + text + ".BBS",
                        i == 5 ? "\\NODRIVE\\" : "C:\\BBS\\A" + text + "\\");
      }
      b.MakeDir("c/bbs/A73");
    };
    std::string zarn, zarn10 = Entry("0", "A6Z");
    for (int i = 0; i < 255; ++i)
      if (i != 5) zarn += Entry(name(i), "A" + name(i));
    for (int v = 1; v <= 77; ++v) {
      std::string text = std::string{digits[static_cast<std::size_t>(v / 10)],
                                     digits[static_cast<std::size_t>(v % 10)]};
      if (v != 5) zarn10 += Entry(std::to_string(v), "A" + text);
    }
    for (const auto& [editions, entries] : {std::pair{kZarnOnly, zarn}, std::pair{kZarn10Only, zarn10}}) {
      KeyCase c{.name = "List255AreaFiles",
                .editions = editions,
                .build = board,
                .keys = Type("\r73\r"),
                .left = "C:\\BBS\\A73"};
      Renders(c, ListThenJump(entries, "73", "C:\\BBS\\A73"));
      cases.push_back(c);
    }
  }

  // A hundred areas put the second prompt on the bottom row: the first
  // empty answer scrolls the screen until the prompt is the fourth row from
  // the bottom; later ones do not scroll; the run scrolls once more. So the
  // screen is scrolled up four rows: the list's fifth row, slots 20 to 24,
  // is on top.
  {
    std::string top;
    for (int n = 20; n < 25; ++n) top += Entry(std::to_string(n), "N" + std::to_string(n));
    KeyCase c{.name = "RepromptOnTheBottomRow",
              .editions = kZarn10Only,
              .build =
                  [](Board& b) {
                    for (int n = 0; n < 100; ++n)
                      b.WriteAreaFile("c/bbs/SYSTEM" + std::to_string(n) + ".BBS",
                                      "C:\\N" + std::to_string(n) + "\\");
                    b.MakeDir("c/n42");
                  },
              .keys = Type("\r\r\r42\r"),
              .cursor = {25, 1},
              .left = "C:\\N42"};
    c.rows.push_back(Shown(top));
    for (int n = 25; n < 100; n += 5) {
      std::string row;
      for (int k = n; k < n + 5; ++k) row += Entry(std::to_string(k), "N" + std::to_string(k));
      c.rows.push_back(Shown(row));
    }
    // Rows 17 and 18: the list's end and the blank row above the pick line.
    c.rows.insert(c.rows.end(), {"", "", std::string(kPick), "", " Area Number : 42", "",
                                 Jump("42", "C:\\N42"), ""});
    cases.push_back(c);
  }

  // The second question waits for a new line: the first answer's Enter is
  // not taken for an empty second one. A line typed and erased again is an
  // empty answer.
  cases.push_back({.name = "SecondPromptWaitsForANewLine",
                   .editions = kZarnOnly,
                   .build =
                       [](Board& b) {
                         b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
                         b.MakeDir("c/files");
                       },
                   .keys = Type("\rx") + kBackspace + Type("ab") + kBackspace + kBackspace +
                           Type("\rxyz\x01" "7\r"),
                   .rows = {Shown(Entry("7", "FILES")), "", std::string(kPick), "",
                            " Area Number : 7", "", Jump("7", "C:\\FILES"), ""},
                   .cursor = {9, 1},
                   .left = "C:\\FILES"});
  return cases;
}

std::vector<KeyCase> EditCases() {
  struct Edit {
    const char* name;
    Keys keys;
    std::string answer;  // as the screen shows it (UTF-8)
  };
  const Keys other_backspace = {{Key::kBackspaceOtherCode}};
  const std::vector<Edit> edits = {
      {"Backspace", Type("abc") + kBackspace, "ab"},
      // Ctrl-H on a terminal, Ctrl-Backspace on DOS (see Key).
      {"BackspaceOtherCode", Type("abc") + other_backspace, "ab"},
      {"CtrlS", Type("abc\x13"), "ab"},
      {"EraseOnEmptyLineKeepsThePrompt",
       kBackspace + other_backspace + Type("\x13\x01\x1b" "ab"), "ab"},
      {"Esc", Type("abc\x1b" "d"), "d"},
      {"CtrlA", Type("abc\x01" "d"), "d"},
      {"CursorKeysDoNothing",
       Type("ab") + Keys{{Key::kUp}, {Key::kUpPad}, {Key::kLeft}, {Key::kDelete}} + Type("c"),
       "abc"},
      {"FunctionKeysDoNothing", Type("ab") + Keys{{Key::kF1}, {Key::kF5}} + Type("c"), "abc"},
      {"CtrlZDoesNothing", Type("ab\x1a" "c"), "abc"},
      // Ctrl-Enter is typed on DOS alone (see Key).
      {"OtherControlsDoNothing",
       Type("a\x02\x05\t\x0b\x0c\x0e\x0f\x10\x11\x12\x14\x15\x16\x17\x18\x19") +
           Keys{{Key::kCtrlEnter}} + Type("\x1c\x1d\x1e\x1f" "b"),
       "ab"},
      // Typed as UTF-8 on a terminal; on DOS as Alt and 130 on the number pad.
      {"CodePageLetter", Type("a\u00e9b"), "a\u00e9b"},
      {"ErasingACodePageLetter", Type("a\u00e9") + kBackspace + Type("b"), "ab"},
      // 126 characters at most: the 127th and later are neither taken nor
      // shown, and an erase then makes room for one more.
      {"At126Characters", Type(Letters('A', 130)) + kBackspace + Type("Q"),
       Letters('A', 125) + "Q"},
      // 65 characters fill the prompt row; the erase steps back across the wrap.
      {"EraseBackAcrossTheWrap",
       Type(Letters('a', 67)) + kBackspace + kBackspace + kBackspace + Type("Z"),
       Letters('a', 64) + "Z"},
      {"EraseAllAcrossTheWrap", Type(Letters('a', 70) + "\x01" "7"), "7"},
      {"EscAcrossTheWrap", Type(Letters('a', 70) + "\x1b" "7"), "7"},
  };
  // Each case ends with Enter; the answer shows on the prompt row and again
  // in the report of the missing AreaFile, so nothing erased or ignored can
  // hide.
  std::vector<KeyCase> cases;
  for (const Edit& e : edits) {
    KeyCase c{.name = e.name,
              .editions = kZarnOnly,
              .build = [](Board& b) { b.WriteAreaFile("c/bbs/SYSTEM1.BBS", "C:\\FILES\\"); },
              .keys = e.keys + Type("\r"),
              .from = 8,
              .ending = Ending::kReports,
              .status = 66};
    Renders(c, std::string(kPrompt) + e.answer + "\n\n Could not find C:\\BBS\\SYSTEM" + e.answer +
                   ".BBS Boss!\n\n",
            18);
    c.cursor.row += 7;
    cases.push_back(c);
  }
  return cases;
}

std::vector<KeyCase> BreakCases() {
  auto area = [](Board& b) {
    b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
    b.MakeDir("c/files");
  };
  // Keys typed before the break are echoed before the ^C.
  KeyCase first{.name = "AtTheFirstPrompt",
                .build = area,
                .keys = Type("12") + kBreak,
                .banner = true,
                .from = 4,
                .rows = FirstQuestionRows(),
                .cursor = {9, 1},
                .ending = Ending::kBreaks,
                .status = 255};
  first.rows.back() += " 12^C";
  return {first,
          {.name = "AtTheSecondPrompt",
           .editions = kZarn10Only,
           .build = area,
           .keys = Type("\r7") + kBreak,
           .rows = {Shown(Entry("7", "FILES")), "", std::string(kPick), "", " Area Number : 7^C"},
           .cursor = {6, 1},
           .ending = Ending::kBreaks,
           .status = 255}};
}

}  // namespace screens
