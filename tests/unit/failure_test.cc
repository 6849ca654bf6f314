// What a failed run says about itself.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "linux/reports.h"
#include "platform/escape.h"
#include "platform/linux/errors.h"
#include "run/failure.h"

namespace zarn {
namespace {

using namespace std::string_literals;

TEST(FailureReport, HasThreeDigitCodeAndFixedLocation) {
  EXPECT_EQ(FailureReport(2, Op::kAreaFileOpen), "Runtime error 002 at 0002:0001.");
  EXPECT_EQ(FailureReport(100, Op::kKeyboardRead), "Runtime error 100 at 0001:0002.");
  EXPECT_EQ(FailureReport(15, Op::kSelectDrive), "Runtime error 015 at 0004:0001.");
}

TEST(FailureDescription, WritesBoardBytesThatCouldSteerATerminalAsHex) {
  struct Case {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"C:\\BBS\\SYSTEM5.BBS", "C:\\BBS\\SYSTEM5.BBS"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},               // well-formed UTF-8 stays
      {"\x1b[2J", "\\x1B[2J"},                      // ESC
      {"a\0b"s, "a\\x00b"},                         // zero byte
      {"\xC2\x9B" "1m", "\\xC2\\x9B1m"},            // C1 control as UTF-8
      {"\xC0\xAF", "\\xC0\\xAF"},                   // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // surrogate
      {"\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},  // past U+10FFFF
      {"\x82\xE9", "\\x82\\xE9"},                   // code page 437 bytes
      // Invisible characters that reorder or hide the text around them.
      {"a\u202Eb", "a\\xE2\\x80\\xAEb"},               // right-to-left override
      {"\u200E\u200F", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F"},  // marks
      {"\u202A\u202C", "\\xE2\\x80\\xAA\\xE2\\x80\\xAC"},  // embedding, pop
      {"\u2066\u2069", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},  // isolates
      {"\u061C", "\\xD8\\x9C"},                       // Arabic letter mark
      {"a\u200Bb", "a\\xE2\\x80\\x8Bb"},               // zero width space
      {"\uFEFF", "\\xEF\\xBB\\xBF"},                   // zero width no-break space
      {"\U000E0041", "\\xF3\\xA0\\x81\\x81"},           // tag character
      {"\u2028", "\\xE2\\x80\\xA8"},                   // line separator
      {"\u05D0\u2019", "\u05D0\u2019"},                // visible text stays
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeForLog(c.text), c.escaped) << c.escaped;
  Failure f{5, Op::kAreaFileOpen, "C:\\BBS\\SYSTEM5.BBS", "/srv/c/BBS/SYSTEM5.BBS",
            "not a regular file"};
  EXPECT_EQ(FailureDescription("zarn", f),
            "zarn: opening the area file \"C:\\BBS\\SYSTEM5.BBS\" (/srv/c/BBS/SYSTEM5.BBS) "
            "failed: not a regular file");
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// Which location a failure handed back by a service is reported at.
TEST(FailureOf, StageOfAServiceGivesTheRunsLocation) {
  struct Case {
    Op op;
    const char* location;
  } cases[] = {
      {FileOp(FileRole::kAreaFile, IoStage::kOpen), "0002:0001"},
      {FileOp(FileRole::kAreaFile, IoStage::kRead), "0002:0002"},
      {FileOp(FileRole::kAreaFile, IoStage::kClose), "0002:0003"},
      {FileOp(FileRole::kDescription, IoStage::kOpen), "0003:0001"},
      {FileOp(FileRole::kDescription, IoStage::kRead), "0003:0002"},
      {FileOp(FileRole::kDescription, IoStage::kClose), "0003:0003"},
      {DirectoryOp(IoStage::kSelectDrive), "0004:0001"},
      {DirectoryOp(IoStage::kChangeDirectory), "0004:0002"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureLocation(c.op), c.location) << c.location;
  Failure f = FailureOf(Op::kAreaFileRead, "C:\\BBS\\SYSTEM1.BBS",
                        FromErrno(IoStage::kRead, EIO, 100, "/srv/c/BBS/SYSTEM1.BBS"));
  EXPECT_EQ(f.code, 100);
  EXPECT_EQ(FailureDescription("zarn", f),
            "zarn: reading the area file \"C:\\BBS\\SYSTEM1.BBS\" (/srv/c/BBS/SYSTEM1.BBS) "
            "failed: Input/output error");
}

TEST(ReportReason, SaysWhereItLookedAndWhy) {
  IoError unmapped = IoFailure(IoStage::kOpen, 3, "", "drive D: is not mapped");
  EXPECT_EQ(NoAreaFilesReason("D:\\BBS\\", unmapped),
            "no SYSTEM*.BBS files in D:\\BBS\\: drive D: is not mapped");
  IoError denied = FromErrno(IoStage::kOpen, EACCES, 3, "/srv/c/BBS");
  EXPECT_EQ(NoAreaFilesReason("C:\\BBS\\", denied),
            "no SYSTEM*.BBS files in C:\\BBS\\ (/srv/c/BBS): Permission denied");
  IoError none = IoFailure(IoStage::kNone, 18, "/srv/c/BBS", "no entry there matches SYSTEM9.BBS");
  EXPECT_EQ(MissingAreaReason("C:\\BBS\\SYSTEM9.BBS", none, {"1", "2"}),
            "no area file C:\\BBS\\SYSTEM9.BBS (/srv/c/BBS): no entry there matches "
            "SYSTEM9.BBS; areas there: 1 2");
  EXPECT_NE(MissingAreaReason("C:\\BBS\\SYSTEM9.BBS", none, {}).find("; no areas there"),
            std::string::npos);
  // The AreaPath as stored, its filler dropped and its control bytes escaped.
  std::string path = std::string("\\X\x1b\\", 4) + std::string(36, '\0');
  EXPECT_EQ(NotHookedReason("", "C:\\BBS\\SYSTEM.BBS", path),
            "area 0 (C:\\BBS\\SYSTEM.BBS) has the area path \"\\X\\x1B\\\", which names no "
            "drive; it must begin with one, as in C:\\FILES\\");
  // A name ends at its first zero byte: what lies behind it is not shown,
  // as --list and --check do not show it.
  std::string behind = std::string("FILES\\\0junk", 11) + std::string(29, ' ');
  EXPECT_EQ(NotHookedReason("2", "C:\\BBS\\SYSTEM2.BBS", behind),
            "area 2 (C:\\BBS\\SYSTEM2.BBS) has the area path \"FILES\\\", which names no "
            "drive; it must begin with one, as in C:\\FILES\\");
}

TEST(ReportReason, LongListsOfAreasAreCut) {
  std::vector<std::string> areas;
  for (int i = 0; i < 30; ++i) areas.push_back(std::to_string(i));
  std::string list = ShortList(areas);
  EXPECT_TRUE(list.starts_with("0 1 2 ")) << list;
  EXPECT_TRUE(list.ends_with(" 19 ...")) << list;
  EXPECT_EQ(ShortList({"7", "AB"}), "7 AB");
}

}  // namespace
}  // namespace zarn
