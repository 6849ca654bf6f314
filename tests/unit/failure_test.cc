// What a failed run says about itself.
#include <gtest/gtest.h>

#include <string>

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
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeForLog(c.text), c.escaped);
  Failure f{5, Op::kAreaFileOpen, "C:\\BBS\\SYSTEM5.BBS", "/srv/c/BBS/SYSTEM5.BBS",
            "not a regular file"};
  EXPECT_EQ(FailureDescription("zarn", f),
            "zarn: opening the area file \"C:\\BBS\\SYSTEM5.BBS\" (/srv/c/BBS/SYSTEM5.BBS) "
            "failed: not a regular file");
}

}  // namespace
}  // namespace zarn
