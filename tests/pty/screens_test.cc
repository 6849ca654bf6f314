// The shared table of screens (tests/screens.h) on a terminal: each case of
// it, run by each edition it names, on a board of its own. Beside the
// screen, what Linux alone has: the reason line on standard error, the
// terminal's settings given back, and the directory recorded for the shell
// (ZARN_CWD_FILE) where DOS leaves a current directory.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board_fixture.h"
#include "tests/screens.h"

namespace pty {
namespace {

// One case of the table and the edition that runs it.
struct TableRun {
  screens::RunCase c;
  Edition edition;
};

void PrintTo(const TableRun& run, std::ostream* os) { *os << run.c.name << " " << run.edition.name; }

std::vector<TableRun> Runs(const std::vector<screens::RunCase>& table) {
  std::vector<TableRun> runs;
  for (const screens::RunCase& c : table) {
    if (c.editions & screens::kZarnOnly) runs.push_back({c, kZarn});
    if (c.editions & screens::kZarn10Only) runs.push_back({c, kZarn10});
  }
  return runs;
}

std::string NameOf(const ::testing::TestParamInfo<TableRun>& info) {
  return info.param.c.name + (std::string(info.param.edition.name) == "zarn10" ? "_Zarn10" : "");
}

// The host directory a DOS drive and directory ("D:\UP\LOADS") names on
// the board: the drive's mapped directory, then each name as it is spelled
// on disk, matched as the program matches it (exactly, in upper case, in
// lower case, else the first of any case in byte order). Empty when it
// names nothing there.
std::string HostDir(const Board& board, const std::string& dos) {
  const auto env = board.Env();
  auto drive = env.find(std::string("ZARN_DRIVE_") + dos.at(0));
  if (drive == env.end()) return "";
  fs::path host = drive->second;
  std::string rest = dos.substr(2);
  std::size_t at = 0;
  while (at < rest.size()) {
    std::size_t end = rest.find('\\', at);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(at, end - at);
    at = end + 1;
    if (name.empty()) continue;
    std::string upper = name, lower = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    std::optional<std::string> found;
    for (const std::string& spelling : {name, upper, lower})
      if (!found && fs::exists(host / spelling)) found = spelling;
    if (!found) {
      std::vector<std::string> any;
      for (const fs::directory_entry& e : fs::directory_iterator(host)) {
        std::string entry = e.path().filename().string();
        std::transform(entry.begin(), entry.end(), entry.begin(), ::tolower);
        if (entry == lower) any.push_back(e.path().filename().string());
      }
      if (any.empty()) return "";
      found = *std::min_element(any.begin(), any.end());
    }
    host /= *found;
  }
  return host.string();
}

class ScreenTable : public BoardTest, public ::testing::WithParamInterface<TableRun> {};

TEST_P(ScreenTable, ShowsTheScreenAndEndsAsStated) {
  const screens::RunCase& c = GetParam().c;
  const Edition& e = GetParam().edition;
  c.build(board);
  Launch launch = LaunchFor(e.path(), c.params);
  launch.cwd = HostDir(board, c.start);
  ASSERT_FALSE(launch.cwd.empty()) << "the board has no " << c.start;
  launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
  auto s = Run(launch);
  SCOPED_TRACE(s->ScreenDump());

  EXPECT_EQ(s->Row(1), "");
  EXPECT_TRUE(s->Row(2).starts_with(screens::BannerPrefix(e.version))) << s->Row(2);
  EXPECT_EQ(s->Row(3), "");
  std::vector<std::string> expected = c.rows;
  expected.resize(static_cast<std::size_t>(s->rows() - 3));
  std::vector<std::string> all = s->Rows();
  EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.end()), expected);
  EXPECT_EQ(s->cursor(), (Cursor{4 + static_cast<int>(c.rows.size()), 1}));

  EXPECT_EQ(s->exit_code(), c.status);
  const std::string& err = s->err();
  switch (c.ending) {
    case screens::Ending::kJumps:
      EXPECT_EQ(s->out(), "");
      EXPECT_EQ(err, "");
      break;
    case screens::Ending::kReports:
    case screens::Ending::kFails: {
      if (c.ending == screens::Ending::kReports) {
        EXPECT_EQ(s->out(), "");
      } else {
        EXPECT_TRUE(IsFailureLine(s->out(), c.status)) << "stdout: " << s->out();
      }
      // One line, naming the program, in words: no raw control byte.
      EXPECT_TRUE(err.starts_with(std::string(e.name) + ": ")) << err;
      ASSERT_FALSE(err.empty());
      EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
      auto raw = std::find_if(err.begin(), err.end() - 1, [](char ch) {
        return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
      });
      EXPECT_EQ(raw, err.end() - 1) << "raw control byte on stderr: " << err;
      for (std::string part : c.reason_has) {
        if (part.starts_with("{root}")) part.replace(0, 6, board.root().string());
        EXPECT_NE(err.find(part), std::string::npos) << "stderr lacks \"" << part << "\": " << err;
      }
      break;
    }
  }
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  const std::string left = HostDir(board, c.left);
  ASSERT_FALSE(left.empty()) << "the board has no " << c.left;
  EXPECT_EQ(ReadCwdFile(), std::optional<std::string>(left));
}

INSTANTIATE_TEST_SUITE_P(Jump, ScreenTable, ::testing::ValuesIn(Runs(screens::JumpCases())),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Report, ScreenTable, ::testing::ValuesIn(Runs(screens::ReportCases())),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Failure, ScreenTable,
                         ::testing::ValuesIn(Runs(screens::FailureCases())), NameOf);

}  // namespace
}  // namespace pty
