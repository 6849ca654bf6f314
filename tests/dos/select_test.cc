// The area prompt, the destination list, line editing and the break key on
// DOS, keys typed through the BIOS keyboard by KEYFEED.
//
// A DOS run shows its last screen only, so each case types everything up
// to the end of the run, and the rows it states are those the Linux
// screen tests (tests/pty/select_test.cc, signal_test.cc) state for the
// same keys. Where DOS differs:
// - keys are BIOS keys: Backspace is 08h (Ctrl-Backspace 7Fh), cursor and
//   function keys come as scan codes with 00h or E0h, not escape sequences,
//   so Esc needs no pause to be told from them; a code page 437 letter is
//   typed as Alt and the number pad types it, not as UTF-8;
// - the break key is the BIOS's Ctrl-Break (int 1Bh and the 0000h key),
//   Ctrl-C as a key (03h), or DOS's int 23h, not SIGINT; the run leaves
//   no reason line on standard error;
// - the BIOS moves the cursor to the next row as soon as column 80 is
//   written, where a terminal shows it at column 80 until the next character.
#include <string>
#include <vector>

#include "tests/dos/harness.h"

namespace dos {
namespace {

const std::string kPick = " Pick an area to Zarn! to ....";

std::string Entry(const std::string& label, const std::string& name) {
  auto pad = [](const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  return pad(label, 2) + " = " + pad(name, 8) + "   ";
}

// An entry alone on its row, as the row shows it: trailing blanks dropped.
std::string Shown(std::string entry) {
  while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  return entry;
}

std::string Letters(char from, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(from + i % 26);
  return text;
}

std::string Jump(const std::string& area, const std::string& dir) {
  return " Jumping to Area No. " + area + " in " + dir + " !";
}

Case Prompt(std::string name, const Program& p, std::function<void(Board&)> areas, Keys keys,
            std::function<void(const Result&)> check) {
  Case c;
  c.name = std::move(name) + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
  c.program = p;
  c.args = "C:\\BBS";
  c.build = [areas](Board& b) {
    b.MapDrive('C');
    b.MakeDir("c/HOME");
    areas(b);
  };
  c.keys = std::move(keys);
  c.start = "C:\\HOME";
  c.check = std::move(check);
  return c;
}

// The whole screen: `stream` rendered from the top-left corner.
::testing::AssertionResult ScreenIs(const Screen& s, const std::string& stream) {
  Expected e = Render(stream);
  ::testing::AssertionResult rows = RowsFrom(s, 1, e.rows);
  if (!rows) return rows;
  if (s.cursor != e.cursor)
    return ::testing::AssertionFailure() << "cursor at row " << s.cursor.row << ", column "
                                         << s.cursor.col << ", wanted row " << e.cursor.row
                                         << ", column " << e.cursor.col << "\n"
                                         << s.Dump();
  return ::testing::AssertionSuccess();
}

std::vector<Case> PromptCases() {
  std::vector<Case> cases;
  for (const Program& p : kEditions) {
    // The first question under the banner; a typed area jumps at once: no
    // scan (which would fail on the short SYSTEM2.BBS), no list.
    cases.push_back(Prompt(
        "TypedArea", p,
        [](Board& b) {
          b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
          b.MakeDir("c/files");
          b.WriteAreaFile("c/bbs/SYSTEM2.BBS", "C:\\BROKEN\\", ' ', 211);
        },
        Type("7\r"), [&p](const Result& r) {
          EXPECT_TRUE(HasBanner(r.screen, p));
          EXPECT_TRUE(RowsFrom(r.screen, 4,
                               {"", " Enter the destination area number or nothing for a list",
                                "  of possible destinations.", "", " Area Number : 7", "",
                                Jump("7", "C:\\FILES"), ""}));
          EXPECT_EQ(r.screen.cursor, (Cursor{12, 1}));
          EXPECT_EQ(r.status, 0);
          EXPECT_EQ(r.out, "");
          EXPECT_EQ(r.cd, "C:\\FILES");
        }));

    // About 30 areas: the list, two empty answers at the second prompt
    // (the re-prompt in place), then an area; its run covers the
    // " Where to buddy?" row.
    std::string entries;
    if (std::string(p.name) == "zarn") {
      // In search order: 1, 10 to 19, 2, 20 to 29, 3, 30, 4 to 9.
      for (const char* n : {"1",  "10", "11", "12", "13", "14", "15", "16", "17", "18",
                            "19", "2",  "20", "21", "22", "23", "24", "25", "26", "27",
                            "28", "29", "3",  "30", "4",  "5",  "6",  "7",  "8",  "9"})
        entries += Entry(n, std::string("AREA") + n);
    } else {
      for (int n = 1; n <= 30; ++n) entries += Entry(std::to_string(n), "AREA" + std::to_string(n));
    }
    cases.push_back(Prompt(
        "ListThirtyAreasRepromptThenJump", p,
        [](Board& b) {
          for (int n = 1; n <= 30; ++n)
            b.WriteAreaFile("c/bbs/SYSTEM" + std::to_string(n) + ".BBS",
                            "C:\\AREA" + std::to_string(n) + "\\");
          b.MakeDir("c/AREA12");
        },
        Type("\r\r\r12\r"), [entries](const Result& r) {
          // Five entries fill a row exactly: six rows, no blank row between.
          EXPECT_TRUE(ScreenIs(r.screen, entries + "\n\n" + kPick + "\n\n Area Number : 12\n\n" +
                                             Jump("12", "C:\\AREA12") + "\n\n"));
          EXPECT_EQ(r.status, 0);
          EXPECT_EQ(r.cd, "C:\\AREA12");
        }));

    // The re-prompt as it stands: ended by Ctrl-Break at the third answer.
    cases.push_back(Prompt(
        "RepromptInPlace", p,
        [](Board& b) { b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\"); },
        Type("\r\r\r") + Keys{kCtrlBreak}, [](const Result& r) {
          EXPECT_TRUE(RowsFrom(r.screen, 1,
                               {Shown(Entry("7", "FILES")), "", kPick, "", " Area Number : ^C", "",
                                " Where to buddy?"}));
          EXPECT_EQ(r.screen.cursor, (Cursor{6, 1}));
          EXPECT_EQ(r.status, 255);
          EXPECT_EQ(r.cd, "C:\\HOME");
        }));

    // An AreaFile shorter than its record ends the scan with error 100.
    cases.push_back(Prompt(
        "ShortAreaFileEndsTheScan", p,
        [](Board& b) {
          b.WriteAreaFile("c/bbs/SYSTEM1.BBS", "C:\\ONE\\");
          b.WriteAreaFile("c/bbs/SYSTEM2.BBS", "C:\\TWO\\", ' ', 211);
          b.WriteAreaFile("c/bbs/SYSTEM3.BBS", "C:\\THREE\\");
        },
        Type("\r"), [](const Result& r) {
          EXPECT_TRUE(RowsFrom(r.screen, 8,
                               {" Area Number :", "",
                                " Now reading all SYSTEM*.BBS files in : C:\\BBS\\. Please Wait."}));
          EXPECT_EQ(r.screen.cursor, (Cursor{11, 1}));
          EXPECT_TRUE(IsFailureLine(r.out, 100));
          EXPECT_EQ(r.status, 100);
          EXPECT_EQ(r.cd, "C:\\HOME");
        }));
  }

  // 260 AreaFiles: zarn lists the first 255 in search order (one of them,
  // 05, has no drive and is not shown); an area past the list can still
  // be typed. zarn10 files them by number: 00 to 77 where both characters
  // are digits, every other name in slot 0, where the last one (6Z) stays.
  // The list is longer than the screen, and the run scrolls it up.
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
  std::string zarn_entries, zarn10_entries = Entry("0", "A6Z");
  for (int i = 0; i < 255; ++i)
    if (i != 5) zarn_entries += Entry(name(i), "A" + name(i));
  for (int v = 1; v <= 77; ++v) {
    std::string text = std::string{digits[static_cast<std::size_t>(v / 10)],
                                   digits[static_cast<std::size_t>(v % 10)]};
    if (v != 5) zarn10_entries += Entry(std::to_string(v), "A" + text);
  }
  for (const auto& [p, entries] :
       {std::pair{kZarn, zarn_entries}, std::pair{kZarn10, zarn10_entries}}) {
    cases.push_back(Prompt("List255AreaFiles", p, board, Type("\r73\r"),
                           [entries](const Result& r) {
                             EXPECT_TRUE(ScreenIs(r.screen, entries + "\n\n" + kPick +
                                                                "\n\n Area Number : 73\n\n" +
                                                                Jump("73", "C:\\BBS\\A73") +
                                                                "\n\n"));
                             EXPECT_EQ(r.status, 0);
                             EXPECT_EQ(r.cd, "C:\\BBS\\A73");
                           }));
  }

  // A hundred areas put the second prompt on the bottom row: the first
  // empty answer scrolls the screen until the prompt is the fourth row from
  // the bottom; later ones do not scroll; the run scrolls once more.
  cases.push_back(Prompt(
      "RepromptOnTheBottomRow", kZarn10,
      [](Board& b) {
        for (int n = 0; n < 100; ++n)
          b.WriteAreaFile("c/bbs/SYSTEM" + std::to_string(n) + ".BBS",
                          "C:\\N" + std::to_string(n) + "\\");
        b.MakeDir("c/n42");
      },
      Type("\r\r\r42\r"), [](const Result& r) {
        // Scrolled up four rows: the list's fifth row, slots 20 to 24, is on top.
        std::string top;
        for (int n = 20; n < 25; ++n) top += Entry(std::to_string(n), "N" + std::to_string(n));
        EXPECT_EQ(r.screen.Row(1), top.substr(0, top.find_last_not_of(' ') + 1));
        EXPECT_TRUE(RowsFrom(r.screen, 19, {kPick, "", " Area Number : 42", "",
                                            Jump("42", "C:\\N42"), ""}));
        EXPECT_EQ(r.screen.cursor, (Cursor{25, 1}));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.cd, "C:\\N42");
      }));

  // The second question waits for a new line: the first answer's Enter is
  // not taken for an empty second one.
  cases.push_back(Prompt(
      "SecondPromptWaitsForANewLine", kZarn,
      [](Board& b) {
        b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
        b.MakeDir("c/files");
      },
      Type("\rx") + Keys{kBackspace} + Type("ab") + Keys{kBackspace, kBackspace, kEnter} +
          Type("xyz") + Keys{kCtrlA} + Type("7\r"),
      [](const Result& r) {
        EXPECT_TRUE(RowsFrom(r.screen, 1,
                             {Shown(Entry("7", "FILES")), "", kPick, "", " Area Number : 7", "",
                              Jump("7", "C:\\FILES"), ""}));
        EXPECT_EQ(r.status, 0);
      }));
  return cases;
}
DOS_SUITE(Prompt, PromptCases);

// Line editing, on the first prompt. Each case ends with Enter; the answer
// shows on the prompt row and again in the report of the missing AreaFile,
// so nothing erased or ignored can hide.
struct Edit {
  const char* name;
  Keys keys;
  std::string answer;  // as the screen shows it (UTF-8)
};

std::vector<Case> EditCases() {
  Keys controls;
  for (std::uint16_t w : {0x3002, 0x1205, 0x0F09, 0x250B, 0x260C, 0x310E, 0x180F, 0x1910, 0x1011,
                          0x1312, 0x1414, 0x1615, 0x2F16, 0x1117, 0x2D18, 0x1519, 0x1C0A, 0x2B1C,
                          0x1B1D, 0x071E, 0x0C1F})
    controls.push_back({'K', w});
  const std::vector<Edit> edits = {
      {"Backspace", Type("abc") + Keys{kBackspace}, "ab"},
      {"CtrlS", Type("abc") + Keys{kCtrlS}, "ab"},
      // What a terminal's Backspace sends on Linux (7Fh) is Ctrl-Backspace here.
      {"CtrlBackspace", Type("abc") + Keys{kCtrlBackspace}, "ab"},
      {"EraseOnEmptyLineKeepsThePrompt",
       Keys{kBackspace, kCtrlS, kCtrlA, kEsc} + Type("ab"), "ab"},
      {"Esc", Type("abc") + Keys{kEsc} + Type("d"), "d"},
      {"CtrlA", Type("abc") + Keys{kCtrlA} + Type("d"), "d"},
      {"CursorKeysDoNothing", Type("ab") + Keys{kUpGrey, kUpPad, kLeftGrey, kDeleteGrey} + Type("c"),
       "abc"},
      {"FunctionKeysDoNothing", Type("ab") + Keys{kF1, kF5} + Type("c"), "abc"},
      {"CtrlZDoesNothing", Type("ab") + Keys{kCtrlZ} + Type("c"), "abc"},
      {"OtherControlsDoNothing", Type("a") + controls + Type("b"), "ab"},
      // Alt+130 on the number pad: 82h, shown as its glyph.
      {"CodePageLetter", Type("a") + Keys{{'K', 0x0082}} + Type("b"), "a\u00e9b"},
      {"ErasingACodePageLetter", Type("a") + Keys{{'K', 0x0082}, kBackspace} + Type("b"), "ab"},
      // 126 characters at most: the 127th and later are neither taken nor
      // shown, and an erase then makes room for one more.
      {"At126Characters", Type(Letters('A', 130)) + Keys{kBackspace} + Type("Q"),
       Letters('A', 125) + "Q"},
      // 65 characters fill the prompt row; the erase steps back across the wrap.
      {"EraseBackAcrossTheWrap", Type(Letters('a', 67)) + Keys{kBackspace, kBackspace, kBackspace} +
                                     Type("Z"),
       Letters('a', 64) + "Z"},
      {"EraseAllAcrossTheWrap", Type(Letters('a', 70)) + Keys{kCtrlA} + Type("7"), "7"},
      {"EscAcrossTheWrap", Type(Letters('a', 70)) + Keys{kEsc} + Type("7"), "7"},
  };
  std::vector<Case> cases;
  for (const Edit& e : edits) {
    std::string answer = e.answer;
    cases.push_back(Prompt(
        e.name, kZarn, [](Board& b) { b.WriteAreaFile("c/bbs/SYSTEM1.BBS", "C:\\FILES\\"); },
        e.keys + Keys{kEnter}, [answer](const Result& r) {
          Expected tail = Render(" Area Number : " + answer + "\n\n Could not find C:\\BBS\\SYSTEM" +
                                     answer + ".BBS Boss!\n\n",
                                 18);
          EXPECT_TRUE(RowsFrom(r.screen, 8, tail.rows));
          EXPECT_EQ(r.screen.cursor, (Cursor{7 + tail.cursor.row, tail.cursor.col}));
          EXPECT_EQ(r.out, "");
          EXPECT_EQ(r.status, 66);
        }));
  }
  return cases;
}
DOS_SUITE(Edit, EditCases);

// The break key ends the run at the next key read or write: "^C" and a line
// end where the cursor is, status 255, no report, the drive and directory
// as they were (here: the run never got to its jump).
std::vector<Case> BreakCases() {
  // The BIOS's Ctrl-Break (int 1Bh and its 0000h key), Ctrl-C typed (03h),
  // and DOS's int 23h. DOS raises int 23h when it sees ^C during one of its
  // own calls, and nothing takes the 03h out of the buffer for the program
  // to see; the program waits on until the next key, here an x. Raised
  // while the program works (at its poll after the echo of the 2) with no
  // key behind it, int 23h must be noticed before the program waits for a
  // key that never comes.
  struct Way {
    const char* name;
    Keys keys;
  };
  const Way ways[] = {{"CtrlBreak", {kCtrlBreak}},
                      {"CtrlCKey", {kCtrlC}},
                      {"DosBreak", Keys{kDosBreak} + Type("x")},
                      {"DosBreakBusy", {kDosBreakBusy}}};
  std::vector<Case> cases;
  auto area = [](Board& b) {
    b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
    b.MakeDir("c/files");
  };
  for (const Way& way : ways) {
    for (const Program& p : kEditions) {
      // Keys typed before the break are echoed before the ^C.
      Case first = Prompt(std::string("AtTheFirstPrompt_") + way.name, p, area,
                          Type("12") + way.keys, [&p](const Result& r) {
                            EXPECT_TRUE(HasBanner(r.screen, p));
                            EXPECT_TRUE(RowsFrom(r.screen, 4,
                                                 {"", " Enter the destination area number or "
                                                      "nothing for a list",
                                                  "  of possible destinations.", "",
                                                  " Area Number : 12^C"}));
                            EXPECT_EQ(r.screen.cursor, (Cursor{9, 1}));
                            EXPECT_EQ(r.status, 255);
                            EXPECT_EQ(r.out, "");
                            EXPECT_EQ(r.cd, "C:\\HOME");
                          });
      cases.push_back(first);
    }
    Case second = Prompt(std::string("AtTheSecondPrompt_") + way.name, kZarn10, area,
                         Type("\r7") + way.keys, [](const Result& r) {
                           EXPECT_TRUE(RowsFrom(r.screen, 1,
                                                {Shown(Entry("7", "FILES")), "", kPick, "",
                                                 " Area Number : 7^C"}));
                           EXPECT_EQ(r.screen.cursor, (Cursor{6, 1}));
                           EXPECT_EQ(r.status, 255);
                           EXPECT_EQ(r.cd, "C:\\HOME");
                         });
    cases.push_back(second);
  }
  // Raised while the program writes (it polls the keyboard before each
  // write): right after the first answer, before the scan line; the write
  // at whose poll it came is not made. Ctrl-Break leaves its 0000h key
  // behind; DOS's int 23h leaves only the flag.
  const Way busy[] = {{"CtrlBreak", {kCtrlBreakBusy}}, {"DosBreak", {kDosBreakBusy}}};
  for (const Way& way : busy) {
    cases.push_back(Prompt(std::string("WhileWriting_") + way.name, kZarn, area,
                           Keys{kEnter} + way.keys, [](const Result& r) {
                             EXPECT_TRUE(RowsFrom(r.screen, 8, {" Area Number :", "^C"}));
                             EXPECT_EQ(r.screen.cursor, (Cursor{10, 1}));
                             EXPECT_EQ(r.status, 255);
                             EXPECT_EQ(r.out, "");
                             EXPECT_EQ(r.cd, "C:\\HOME");
                           }));
  }
  return cases;
}
DOS_SUITE(Break, BreakCases);

}  // namespace
}  // namespace dos
