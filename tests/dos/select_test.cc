// The area prompt, the destination list, line editing and the break key on
// DOS, keys typed through the BIOS keyboard by KEYFEED.
//
// The cases and their screens are the table both platforms share
// (tests/screens.h); a DOS run shows its last screen only, so each case
// types everything up to the end of the run. Where DOS differs:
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

#include "platform/glyphs.h"
#include "tests/dos/harness.h"
#include "tests/screens.h"

namespace dos {
namespace {


// The BIOS keys for the table's keys; its break key is `break_keys`.
Keys BiosKeys(const screens::Keys& keys, const Keys& break_keys) {
  Keys bios;
  for (const screens::Key& k : keys) {
    switch (k.kind) {
      case screens::Key::kText:
        for (std::size_t i = 0; i < k.text.size();) {
          unsigned char c = static_cast<unsigned char>(k.text[i]);
          std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
          std::string character = k.text.substr(i, length);
          i += length;
          if (length == 1) {
            bios = bios + Type(character);
            continue;
          }
          // A code page 437 letter: its byte, typed on the number pad.
          Keys letter;
          for (int byte = 0x80; byte <= 0xFF && letter.empty(); ++byte) {
            std::string glyph;
            zarn::AppendGlyph(glyph, static_cast<unsigned char>(byte));
            if (glyph == character) letter.push_back({'K', static_cast<std::uint16_t>(byte)});
          }
          EXPECT_FALSE(letter.empty()) << character << " is no code page 437 letter";
          bios = bios + letter;
        }
        break;
      case screens::Key::kBackspace: bios.push_back(kBackspace); break;
      case screens::Key::kBackspaceOtherCode: bios.push_back(kCtrlBackspace); break;
      case screens::Key::kCtrlEnter: bios.push_back({'K', 0x1C0A}); break;
      case screens::Key::kUp: bios.push_back(kUpGrey); break;
      case screens::Key::kUpPad: bios.push_back(kUpPad); break;
      case screens::Key::kLeft: bios.push_back(kLeftGrey); break;
      case screens::Key::kDelete: bios.push_back(kDeleteGrey); break;
      case screens::Key::kF1: bios.push_back(kF1); break;
      case screens::Key::kF5: bios.push_back(kF5); break;
      case screens::Key::kBreak: bios = bios + break_keys; break;
    }
  }
  return bios;
}

// A case of the shared table, run by `p` with the system area alone from
// C:\HOME: the rows it states and nothing below them, the cursor, the
// status, standard output as the ending leaves it, the drive and directory
// current. `suffix` follows the name (the way of the break key).
Case FromTable(const screens::KeyCase& t, const Program& p, const Keys& break_keys,
               const std::string& suffix = "") {
  Case c;
  c.name = t.name + suffix + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
  c.program = p;
  c.args = "C:\\BBS";
  c.build = [build = t.build](Board& b) {
    b.MapDrive('C');
    b.MakeDir("c/HOME");
    build(b);
  };
  c.keys = BiosKeys(t.keys, break_keys);
  c.start = "C:\\HOME";
  c.check = [&p, t](const Result& r) {
    if (t.banner) {
      EXPECT_TRUE(HasBanner(r.screen, p));
    }
    EXPECT_TRUE(RowsFrom(r.screen, t.from, t.rows));
    EXPECT_EQ(r.screen.cursor, (Cursor{t.cursor.row, t.cursor.col}));
    ExpectEnd(r, t.status, t.ending == screens::Ending::kFails, t.left);
  };
  return c;
}

// Every case of `table`, once for each edition it names.
std::vector<Case> FromTable(const std::vector<screens::KeyCase>& table,
                            const Keys& break_keys = {kCtrlBreak},
                            const std::string& suffix = "") {
  std::vector<Case> cases;
  for (const screens::KeyCase& t : table) {
    if (t.editions & screens::kZarnOnly) cases.push_back(FromTable(t, kZarn, break_keys, suffix));
    if (t.editions & screens::kZarn10Only)
      cases.push_back(FromTable(t, kZarn10, break_keys, suffix));
  }
  return cases;
}

std::vector<Case> PromptCases() { return FromTable(screens::PromptCases()); }
DOS_SUITE(Prompt, PromptCases);

std::vector<Case> EditCases() { return FromTable(screens::EditCases()); }
DOS_SUITE(Edit, EditCases);

// The break key ends the run at the next key read or write: "^C" and a line
// end where the cursor is, status 255, no report, the drive and directory
// as they were (here: the run never got to its jump). Each case of the
// table runs once for each way DOS has to break.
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
  for (const Way& way : ways) {
    std::vector<Case> these = FromTable(screens::BreakCases(), way.keys, std::string("_") + way.name);
    cases.insert(cases.end(), these.begin(), these.end());
  }
  // Raised while the program writes (it polls the keyboard before each
  // write): right after the first answer, before the scan line; the write
  // at whose poll it came is not made. Ctrl-Break leaves its 0000h key
  // behind; DOS's int 23h leaves only the flag.
  const Way busy[] = {{"CtrlBreak", {kCtrlBreakBusy}}, {"DosBreak", {kDosBreakBusy}}};
  for (const Way& way : busy) {
    Case c;
    c.name = std::string("WhileWriting_") + way.name;
    c.args = "C:\\BBS";
    c.build = [](Board& b) {
      b.MapDrive('C');
      b.MakeDir("c/HOME");
      b.WriteAreaFile("c/bbs/SYSTEM7.BBS", "C:\\FILES\\");
      b.MakeDir("c/files");
    };
    c.keys = Keys{kEnter} + way.keys;
    c.start = "C:\\HOME";
    c.check = [](const Result& r) {
      EXPECT_TRUE(RowsFrom(r.screen, 8, {" Area Number :", "^C"}));
      EXPECT_EQ(r.screen.cursor, (Cursor{10, 1}));
      EXPECT_EQ(r.status, 255);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.cd, "C:\\HOME");
    };
    cases.push_back(c);
  }
  return cases;
}
DOS_SUITE(Break, BreakCases);

// A shell or a door that leaves only 80 KB free: the longest list, 255
// areas, and a jump load and run in it as with all memory free. A program
// that asks for more than is free is not loaded at all (DOSBox shows
// nothing; MS-DOS says "Program too big to fit in memory").
std::vector<Case> LittleMemoryCases() {
  std::vector<Case> cases;
  for (Case& c : FromTable(screens::PromptCases())) {
    if (c.name.rfind("List255AreaFiles", 0) != 0 && c.name.rfind("TypedArea", 0) != 0) continue;
    c.name += "_80KFree";
    c.free_kb = 80;
    cases.push_back(std::move(c));
  }
  EXPECT_EQ(cases.size(), 4u) << "the list of 255 areas and a typed area, for each edition";
  // The longest paths DOS and the AreaFile hold: a system area six levels
  // down (57 bytes), an AreaPath that fills its 40-byte field but one, and
  // a description line longer than the screen is wide.
  for (const Program& p : kEditions) {
    Case c;
    c.name = std::string("LongestPaths") + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
    c.program = p;
    const std::string system = "C:\\SYSTEMAA\\SYSTEMBB\\SYSTEMCC\\SYSTEMDD\\SYSTEMEE\\SYSTEMFF";
    const std::string area = "C:\\AREAAAAA\\AREABBBB\\AREACCCC\\AREADDDD";
    c.args = system + " 7";
    c.build = [](Board& b) {
      b.MapDrive('C');
      const std::string sys = "c/SYSTEMAA/SYSTEMBB/SYSTEMCC/SYSTEMDD/SYSTEMEE/SYSTEMFF";
      b.WriteAreaFile(sys + "/SYSTEM7.BBS", "C:\\AREAAAAA\\AREABBBB\\AREACCCC\\AREADDDD\\");
      b.MakeDir("c/AREAAAAA/AREABBBB/AREACCCC/AREADDDD");
      b.WriteDirBbs("c/AREAAAAA/AREABBBB/AREACCCC/AREADDDD", std::string(200, 'd') + "\r\n");
    };
    c.free_kb = 80;
    c.check = [area](const Result& r) { ExpectEnd(r, 0, false, area); };
    cases.push_back(c);
  }
  return cases;
}
DOS_SUITE(LittleMemory, LittleMemoryCases);

}  // namespace
}  // namespace dos
