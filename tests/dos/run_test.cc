// A run given its parameters, on DOS: the jump with and without a
// description, the reports, the usage text, and the jumps that fail; what
// the screen shows, the status, and the drive and directory left current;
// names too long for DOS, and the text modes other than 80x25.
//
// The cases and their screens are the table both platforms share
// (tests/screens.h); what follows drives it on DOS, and adds what DOS alone
// shows. Where DOS differs from Linux, by design:
// - a report or failure writes no reason line to standard error: on DOS it
//   would land on the screen. Standard output holds the failure line alone,
//   ended by CR LF;
// - Argument(0) is the path DOS gives the program (T:\ZARN.EXE here);
// - the directory left behind is DOS's own current drive and directory,
//   which CD shows after the run; Linux records it for the shell instead.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/dos/harness.h"
#include "tests/screens.h"

namespace dos {
namespace {

using screens::Jump;

// A case of the shared table, run by `p`: the banner, the rows from row 4
// and nothing below them, the cursor on the row below, the status, standard
// output as the ending leaves it, the drive and directory current.
Case FromTable(const screens::RunCase& t, const Program& p) {
  Case c;
  c.name = t.name + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
  c.program = p;
  for (const std::string& param : t.params) c.args += (c.args.empty() ? "" : " ") + param;
  c.build = t.build;
  c.start = t.start;
  c.check = [&p, t](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, p));
    EXPECT_TRUE(RowsFrom(r.screen, 4, t.rows));
    EXPECT_EQ(r.screen.cursor, (Cursor{4 + static_cast<int>(t.rows.size()), 1}));
    ExpectEnd(r, t.status, t.ending == screens::Ending::kFails, t.left);
  };
  return c;
}

// Every case of `table`, once for each edition it names.
std::vector<Case> FromTable(const std::vector<screens::RunCase>& table) {
  std::vector<Case> cases;
  for (const screens::RunCase& t : table) {
    if (t.editions & screens::kZarnOnly) cases.push_back(FromTable(t, kZarn));
    if (t.editions & screens::kZarn10Only) cases.push_back(FromTable(t, kZarn10));
  }
  return cases;
}

std::vector<Case> JumpCases() { return FromTable(screens::JumpCases()); }
DOS_SUITE(Jump, JumpCases);

// The usage text under the banner, the run ended with `status`, DOS left
// where it was.
std::function<void(const Result&)> UsageShown(const Program& p, int status) {
  return [&p, status](const Result& r) {
    std::vector<std::string> rows = screens::UsageLines(DosPath(p));
    for (std::string& row : rows)
      while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_TRUE(HasBanner(r.screen, p));
    EXPECT_TRUE(RowsFrom(r.screen, 4, rows));
    EXPECT_EQ(r.screen.cursor, (Cursor{19, 1}));
    ExpectEnd(r, status, false, "C:\\");
  };
}

std::vector<Case> ReportCases() {
  std::vector<Case> cases = FromTable(screens::ReportCases());
  for (const Program& p : kEditions) {
    // No parameter: the usage text, Argument(0) on its lines 1 and 5.
    Case usage;
    usage.name = std::string("Usage") + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
    usage.program = p;
    usage.build = [](Board& b) { b.MapDrive('C'); };
    usage.check = UsageShown(p, 64);
    cases.push_back(usage);
    // /? asks for the usage, as DOS programs answer it: the same text, and
    // a success. As the area it is only an area typed wrong.
    Case asked = usage;
    asked.name = std::string("UsageAsked") + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
    asked.args = "/?";
    asked.check = UsageShown(p, 0);
    cases.push_back(asked);
    Case as_area;
    as_area.name = std::string("UsageAskAsArea") + (std::string(p.name) == "zarn10" ? "_Zarn10" : "");
    as_area.program = p;
    as_area.args = "C:\\BBS /?";
    as_area.build = [](Board& b) {
      b.MapDrive('C');
      b.WriteAreaFile("c/BBS/SYSTEM.BBS", "C:\\");
    };
    as_area.check = [&p](const Result& r) {
      EXPECT_TRUE(HasBanner(r.screen, p));
      EXPECT_EQ(r.screen.Row(4).find("needs more parameters"), std::string::npos) << r.screen.Dump();
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.status, 64);
    };
    cases.push_back(as_area);
  }
  return cases;
}
DOS_SUITE(Report, ReportCases);

std::vector<Case> FailureCases() {
  std::vector<Case> cases = FromTable(screens::FailureCases());
  // Without redirection the failure line goes where DOS puts standard
  // output: on the screen, at the cursor, below the jump line.
  Case c;
  c.name = "FailureLineOnTheScreen";
  c.args = "C:\\BBS 7";
  c.build = [](Board& b) {
    b.MapDrive('C');
    b.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\NOPE\\");
  };
  c.check = [](const Result& r) {
    EXPECT_EQ(r.screen.Row(4), Jump("7", "C:\\NOPE"));
    EXPECT_TRUE(IsFailureLine(r.screen.bytes[4].substr(0, 31) + "\r\n", 3)) << r.screen.Row(5);
    EXPECT_TRUE(RowsFrom(r.screen, 6, {}));
    EXPECT_EQ(r.screen.cursor, (Cursor{6, 1}));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.cd, "C:\\");
  };
  c.redirect = false;
  cases.push_back(c);
  return cases;
}
DOS_SUITE(Failure, FailureCases);

// A name longer than DOS takes (79 bytes for a file) is refused, never
// cut: cut after 79 bytes, C:\...\SYSTEM7.BBS is C:\...\SYSTEM7.B, another
// file, which the run would read as area 7's.
std::vector<Case> NameCases() {
  // 69 bytes: with \SYSTEM7.BBS the name is 81.
  std::string system = "C:";
  for (int i = 0; i < 7; ++i) system += "\\AAAAAAAA";
  system += "\\ABC";
  std::string host = "c" + system.substr(2);
  for (char& c : host)
    if (c == '\\') c = '/';
  Case c;
  c.name = "TooLongIsRefused";
  c.args = system + " 7";
  c.build = [host](Board& b) {
    b.MapDrive('C');
    b.MakeDir("c/WRONG");
    b.MakeDir("c/RIGHT");
    b.WriteAreaFile(host + "/SYSTEM7.B", "C:\\WRONG\\");
    b.WriteAreaFile(host + "/SYSTEM7.BBS", "C:\\RIGHT\\");
  };
  c.check = [system](const Result& r) {
    EXPECT_EQ(r.screen.Row(4) + r.screen.Row(5), " No SYSTEM??.BBS files in " + system + "\\ Boss!")
        << r.screen.Dump();
    EXPECT_EQ(r.status, 66);
    EXPECT_EQ(r.cd, "C:\\");
  };
  return {c};
}
DOS_SUITE(Name, NameCases);

// ------------------------------------------------------------ text modes ---

// What `stream` leaves on a cleared `width` x `height` text screen, written
// as the BIOS console writes: "\n" ends the row, writing the last column
// ends it at once, the bottom row scrolls up. The rows without trailing
// blanks, and the cursor.
struct Shown {
  std::vector<std::string> rows;
  Cursor cursor;
};
Shown Written(std::string_view stream, int width, int height) {
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), ' '));
  int row = 0, col = 0;
  auto line_end = [&] {
    col = 0;
    if (++row < height) return;
    rows.erase(rows.begin());
    rows.emplace_back(static_cast<std::size_t>(width), ' ');
    row = height - 1;
  };
  for (char c : stream) {
    if (c == '\n') {
      line_end();
      continue;
    }
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = c;
    if (++col == width) line_end();
  }
  for (std::string& r : rows)
    while (!r.empty() && r.back() == ' ') r.pop_back();
  return {rows, {row + 1, col + 1}};
}

std::string Banner(const Program& p) {
  return std::string("\n Zarn!   Version ") + p.version + "    -0-0-    a file area jumper for the sysop\n\n";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\n";
  return s;
}

// A case of `video` (40, 80 or 50 as VIDMODE takes it) whose screen is
// `stream` written to that mode's screen.
Case InMode(std::string name, int video, std::string stream) {
  Case c;
  c.name = std::move(name);
  c.video = video;
  c.check = [video, stream](const Result& r) {
    Shown want = Written(stream, video == 40 ? 40 : 80, video == 50 ? 50 : 25);
    EXPECT_TRUE(RowsFrom(r.screen, 1, want.rows));
    EXPECT_EQ(r.screen.cursor, want.cursor);
  };
  return c;
}

// Every text mode keeps all that is written: the rows end where the
// screen's do (40 or 80 columns), and 50 rows hold what 25 scroll away.
// Each case's text is what it writes in 80x25, then wrapped as the BIOS
// wraps it.
std::vector<Case> TextModeCases() {
  std::vector<Case> cases;
  for (int video : {40, 50}) {
    const std::string mode = video == 40 ? "40x25" : "80x50";
    for (const screens::RunCase& t : screens::JumpCases()) {
      if (t.name != "WithDescription") continue;
      Case c = InMode("Jump_" + mode, video, Banner(kZarn) + Lines(t.rows));
      c.args = "C:\\BBS 7";
      c.build = t.build;
      auto check = c.check;
      c.check = [check, t](const Result& r) {
        check(r);
        ExpectEnd(r, t.status, false, t.left);
      };
      cases.push_back(c);
    }
    for (const Program& p : kEditions) {
      Case usage = InMode(std::string("Usage_") + mode + (std::string(p.name) == "zarn10" ? "_Zarn10" : ""),
                          video, Banner(p) + Lines(screens::UsageLines(DosPath(p))));
      usage.program = p;
      usage.build = [](Board& b) { b.MapDrive('C'); };
      auto check = usage.check;
      usage.check = [check](const Result& r) {
        check(r);
        EXPECT_EQ(r.status, 64);
      };
      cases.push_back(usage);
    }
    // The list: ten 16-column entries, five to an 80-column row, two rows
    // of entries to one of those in 40 columns; then the area typed.
    std::string entries;
    for (int n = 0; n < 10; ++n) entries += " " + std::to_string(n) + " =       A" + std::to_string(n) + "   ";
    Case list = InMode("List_" + mode, video,
                       entries + "\n\n Pick an area to Zarn! to ....\n\n Area Number : 1\n\n" +
                           Jump("1", "C:\\A1") + "\n\n");
    list.program = kZarn10;
    list.args = "C:\\BBS";
    list.keys = Type("\r1\r");
    list.build = [](Board& b) {
      b.MapDrive('C');
      for (int n = 0; n < 10; ++n) {
        std::string a = "A" + std::to_string(n);
        b.MakeDir("c/" + a);
        b.WriteAreaFile("c/BBS/SYSTEM" + (n == 0 ? std::string() : std::to_string(n)) + ".BBS",
                        "C:\\" + a + "\\");
      }
    };
    auto check = list.check;
    list.check = [check](const Result& r) {
      check(r);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.cd, "C:\\A1");
    };
    cases.push_back(list);
  }
  return cases;
}
DOS_SUITE(TextMode, TextModeCases);

// A list of areas larger than the heap (each name is longer than a string
// holds without the heap): the run stops where memory ran out and ends
// with the status and the line of its own, the directory left as it was,
// asking for no key after the one that asked for the list.
std::vector<Case> OutOfMemoryCases() {
  Case c;
  c.name = "ListLargerThanTheHeap";
  c.program = kZarnSmallHeap;
  c.args = "C:\\BBS";
  c.keys = Type("\r");
  c.build = [](Board& b) {
    b.MapDrive('C');
    for (int n = 10; n < 100; ++n) {
      b.WriteAreaFile("c/BBS/SYSTEM" + std::to_string(n) + ".BBS",
                      "C:\\A_NAME_TOO_LONG_TO_BE_HELD_" + std::to_string(n) + "\\");
    }
  };
  c.check = [](const Result& r) {
    EXPECT_TRUE(HasBanner(r.screen, kZarnSmallHeap));
    EXPECT_EQ(r.out, "Runtime error 203 at 0000:0001.\r\n");
    ExpectEnd(r, 203, true, "C:\\");
  };
  return {c};
}
DOS_SUITE(OutOfMemory, OutOfMemoryCases);

}  // namespace
}  // namespace dos
