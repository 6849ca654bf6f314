// Names, texts and fields of the board's files.
#include <gtest/gtest.h>

#include <string>

#include "areas/area_file.h"
#include "areas/catalogue.h"
#include "platform/files.h"
#include "platform/text.h"
#include "areas/area_file.h"

namespace zarn {
namespace {

using namespace std::string_literals;

// Builds a path field of exactly 40 bytes: a shorter path is filled up, a longer one would be cut.
// Taking a std::string lets a case pass a zero byte inside the path, where a char pointer would
// end.
std::string Field(std::string path, char filler) {
  path.resize(40, filler);
  return path;
}

// Only "0" and the empty text leave the number out of the name. Other texts go in as characters,
// not as values, so "07" and "00" keep their zeros.
TEST(AreaFileName, FollowsTheNamingRule) {
  struct Case {
    const char* area_text;
    const char* name;
  } cases[] = {
      {"0", "C:\\BBS\\SYSTEM.BBS"},    {"", "C:\\BBS\\SYSTEM.BBS"},
      {"7", "C:\\BBS\\SYSTEM7.BBS"},   {"12", "C:\\BBS\\SYSTEM12.BBS"},
      {"07", "C:\\BBS\\SYSTEM07.BBS"}, {"00", "C:\\BBS\\SYSTEM00.BBS"},
      {" 0", "C:\\BBS\\SYSTEM 0.BBS"}, {"ab", "C:\\BBS\\SYSTEMab.BBS"},
  };
  for (const Case& c : cases) {
    // Starts at the wrong answer, so that a call which leaves the flag unwritten fails the check.
    bool cut = true;
    EXPECT_EQ(AreaFileNameFor("C:\\BBS\\", c.area_text, &cut), c.name) << c.area_text;
    EXPECT_FALSE(cut);
  }
}

TEST(AreaFileName, SaysWhenTheNameDidNotFit) {
  bool cut = false;
  // 250 letters and a backslash are 251 characters; SYSTEM7.BBS adds 11, so the whole name would
  // need 262.
  std::string name = AreaFileNameFor(std::string(250, 'D') + "\\", "7", &cut);
  EXPECT_TRUE(cut);
  EXPECT_EQ(name.size(), kTextMax);
}

// Not an exact inverse of AreaFileNameFor: SYSTEM.BBS and SYSTEM0.BBS both give "0", and
// SYSTEM123.BBS gives "12", which names SYSTEM12.BBS. A dot ends the text early, as in
// SYSTEM5.BBS.
TEST(AreaTextFromName, TakesTheTwoCharactersBehindSystem) {
  struct Case {
    const char* name;
    const char* area_text;
  } cases[] = {
      {"SYSTEM.BBS", "0"},    {"SYSTEM0.BBS", "0"},   {"SYSTEM5.BBS", "5"},
      {"SYSTEM12.BBS", "12"}, {"SYSTEMAB.BBS", "AB"}, {"SYSTEM-1.BBS", "-1"},
      {"SYSTEM123.BBS", "12"}, {"SYSTEM", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaTextFromName(c.name), c.area_text) << c.name;
}

TEST(AreaPathOf, IsFortyBytesWithZerosAndFillerKept) {
  // The field fills bytes 164 to 203. The x on either side would show up in the result if the
  // offset or the length were off by one.
  std::string record(212, 'x');
  std::string field = "C:\\FILES\\UPLOADS\\"s + std::string(23, '\0');
  record.replace(164, 40, field);
  EXPECT_EQ(AreaPathOf(record), field);

  std::string middle = "C:\\A\0B\\"s + std::string(33, ' ');
  record.replace(164, 40, middle);
  EXPECT_EQ(AreaPathOf(record), middle);
  // A record too short to hold the field still gives 40 bytes, all zero.
  EXPECT_EQ(AreaPathOf("short"), std::string(40, '\0'));
}

// A line feed alone does not end the line, nor does a zero byte. The Ctrl-Z literal is split in
// two because "af" would otherwise be read as more hex digits.
TEST(FirstLine, EndsAtCarriageReturnCtrlZOrTheEnd) {
  struct Case {
    std::string data;
    std::string line;
  } cases[] = {
      {"", ""},
      {"\r\nsecond", ""},
      {"\x1a" "after", ""},
      {"Games\r\nmore", "Games"},
      {"Games\rmore", "Games"},
      {"one\ntwo\nthree", "one\ntwo\nthree"},
      {"end\x1a\r\n", "end"},
      {"zero\0byte\r"s, "zero\0byte"s},
      {std::string(300, 'a'), std::string(255, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstLineOf(c.data, 255), c.line);
}

// The search covers the whole field and does not stop at a zero byte, so a backslash behind one
// still counts.
TEST(AreaDirectory, IsEverythingBeforeTheLastBackslashOfTheField) {
  struct Case {
    std::string path;
    std::string directory;
  } cases[] = {
      {Field("C:\\BBS\\FILES\\", ' '), "C:\\BBS\\FILES"},
      {Field("C:\\BBS\\FILES\\", '\0'), "C:\\BBS\\FILES"},
      {Field("C:\\", ' '), "C:"},
      {Field("C:\\BBS\\FILES", ' '), "C:\\BBS"},
      {Field("C:\\FILES\\\0JUNK\\"s, '\0'), "C:\\FILES\\\0JUNK"s},
      {Field("\\", ' '), ""},
      {std::string(40, '\\'), std::string(39, '\\')},
  };
  for (const Case& c : cases) {
    auto directory = DirectoryPartOf(c.path);
    ASSERT_TRUE(directory.has_value());
    EXPECT_EQ(*directory, c.directory);
  }
  // Without a backslash there is no value at all, unlike the lone backslash above, which gives an
  // empty directory.
  EXPECT_FALSE(DirectoryPartOf(Field("C:", ' ')).has_value());
  EXPECT_FALSE(DirectoryPartOf(Field("C:FILES", '\0')).has_value());
}

// Behind a drive, the name lies between the last two backslashes. With a single backslash it is
// everything up to and including it, so C:\FILES shows as C:\; with none it is empty.
TEST(DisplayName, IsTheLastDirectoryOrTheRootOrEmptyMark) {
  struct Case {
    std::string path;
    std::string name;
  } cases[] = {
      {Field("C:\\FILES\\UPLOADS\\", '\0'), "UPLOADS"},
      {Field("D:\\BBS\\GAMES\\OLD", '\0'), "GAMES"},
      {Field("C:\\", '\0'), "C:\\"},
      {Field("C:\\FILES", '\0'), "C:\\"},
      {Field("C:FILES\\", '\0'), "C:FILES\\"},
      {Field("C:", '\0'), ""},
      {Field("C:/FILES/", ' '), ""},
      {Field("\\FILES\\", '\0'), ">empty<"},
      {Field("FILES\\", '\0'), ">empty<"},
      {Field(" C:\\FILES\\", '\0'), ">empty<"},
      {Field("C:\\FILES\\\0JUNK\\"s, '\0'), "\0JUNK"s},
      {"C:" + std::string(37, 'L') + "\\", "C:" + std::string(37, 'L') + "\\"},
      {"C:\\" + std::string(36, 'L') + "\\", std::string(36, 'L')},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayNameOf(c.path), c.name);
}

// Text that is no number gives 0, just as "0" does. A leading space is accepted, a trailing one is
// not. "-$1F" is -(16 + 15) = -31.
TEST(AreaTextValue, ReadsDecimalOrDollarHexWithSign) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {
      {"0", 0},  {"5", 5},  {"07", 7},  {"12", 12}, {"$A", 10}, {"$f", 15},
      {"-3", -3}, {" 5", 5}, {"+5", 5},  {"AB", 0},  {"1A", 0},  {"$", 0},
      {"-", 0},  {"5 ", 0}, {"", 0},    {"-$1F", -31}, {"99999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaTextValue(c.text), c.value) << c.text;
}

TEST(CatalogueSlots, SearchOrderCountsFromOneAndStopsAt255) {
  AreaCatalogue catalogue;
  EXPECT_EQ(ClaimSlot(catalogue, CatalogueStyle::kSearchOrder, "0"), 1);
  EXPECT_EQ(catalogue.slots[1].label, "0");
  EXPECT_EQ(ClaimSlot(catalogue, CatalogueStyle::kSearchOrder, "AB"), 2);
  // Two slots are taken, so these 253 claims reach slot 255. A repeated label gets a new slot each
  // time.
  for (int i = 3; i <= 255; ++i) {
    ASSERT_EQ(ClaimSlot(catalogue, CatalogueStyle::kSearchOrder, "7"), i);
  }
  EXPECT_EQ(ClaimSlot(catalogue, CatalogueStyle::kSearchOrder, "9"), -1);
  EXPECT_EQ(catalogue.slots[0].display_name, kEmptyMark);
}

TEST(CatalogueSlots, ByNumberUsesTheValueAndRefusesWhatHasNoSlot) {
  // Shared by the cases, so "AB", whose value is 0, claims slot 0 a second time and still gets it.
  AreaCatalogue catalogue;
  struct Case {
    const char* text;
    int slot;
  } cases[] = {{"0", 0}, {"AB", 0}, {"03", 3}, {"$FF", 255}, {"-1", -1}, {"256", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClaimSlot(catalogue, CatalogueStyle::kByNumber, c.text), c.slot) << c.text;
  }
}

TEST(Text, JoinsStopAt255AndPadOnTheLeft) {
  std::string text(250, 'a');
  // 250 + 5 is exactly 255 and still fits; one more character does not.
  EXPECT_TRUE(AppendText(text, "bbbbb"));
  EXPECT_FALSE(AppendText(text, "c"));
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(PadLeft("7", 2), " 7");
  EXPECT_EQ(PadLeft("UPLOADS.NEW", 8), "UPLOADS.NEW");
}

}  // namespace
}  // namespace zarn
