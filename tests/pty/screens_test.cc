// The shared table of screens (tests/screens.h) on a terminal: each case of
// it, run by each edition it names, on a board of its own. Beside the
// screen, what Linux alone has: the reason line on standard error, the
// terminal's settings given back, and the directory recorded for the shell
// (ZARN_CWD_FILE) where DOS leaves a current directory.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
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

// Beside the screen: the status, standard output as the ending leaves it,
// and on standard error nothing, or one line in words, naming the program,
// that holds each of `reason_has` ("{root}": the board's root).
void ExpectEnding(const Session& s, const Edition& e, screens::Ending ending, int status,
                  const Board& board, const std::vector<std::string>& reason_has) {
  EXPECT_EQ(s.exit_code(), status);
  if (ending == screens::Ending::kFails) {
    EXPECT_TRUE(IsFailureLine(s.out(), status)) << "stdout: " << s.out();
  } else {
    EXPECT_EQ(s.out(), "");
  }
  const std::string& err = s.err();
  if (ending == screens::Ending::kJumps || ending == screens::Ending::kBreaks) {
    EXPECT_EQ(err, "");
    return;
  }
  EXPECT_TRUE(err.starts_with(std::string(e.name) + ": ")) << err;
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
  auto raw = std::find_if(err.begin(), err.end() - 1, [](char ch) {
    return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
  });
  EXPECT_EQ(raw, err.end() - 1) << "raw control byte on stderr: " << err;
  for (std::string part : reason_has) {
    if (part.starts_with("{root}")) part.replace(0, 6, board.root().string());
    EXPECT_NE(err.find(part), std::string::npos) << "stderr lacks \"" << part << "\": " << err;
  }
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

  ExpectEnding(*s, e, c.ending, c.status, board, c.reason_has);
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

// ------------------------------------------------------------ typed keys ---

struct KeyRun {
  screens::KeyCase c;
  Edition edition;
};

void PrintTo(const KeyRun& run, std::ostream* os) { *os << run.c.name << " " << run.edition.name; }

std::vector<KeyRun> Runs(const std::vector<screens::KeyCase>& table) {
  std::vector<KeyRun> runs;
  for (const screens::KeyCase& c : table) {
    if (c.editions & screens::kZarnOnly) runs.push_back({c, kZarn});
    if (c.editions & screens::kZarn10Only) runs.push_back({c, kZarn10});
  }
  return runs;
}

std::string KeyNameOf(const ::testing::TestParamInfo<KeyRun>& info) {
  return info.param.c.name + (std::string(info.param.edition.name) == "zarn10" ? "_Zarn10" : "");
}

// What a terminal sends for a key that is no character of its own.
std::string TerminalBytes(screens::Key::Kind kind) {
  switch (kind) {
    case screens::Key::kText: return "";
    case screens::Key::kBackspace: return "\x7f";
    case screens::Key::kBackspaceOtherCode: return "\b";
    case screens::Key::kCtrlEnter: return "";  // a terminal has no key of its own for it
    case screens::Key::kUp: return "\x1b[A";
    case screens::Key::kUpPad: return "\x1bOA";
    case screens::Key::kLeft: return "\x1b[D";
    case screens::Key::kDelete: return "\x1b[3~";
    case screens::Key::kF1: return "\x1bOP";
    case screens::Key::kF5: return "\x1b[15~";
    case screens::Key::kBreak: return "\x03";
  }
  return "";
}

constexpr int kAnswerColumn = 16;

// The bytes the program has read so far, from files and the terminal
// alike (/proc/PID/io), or -1.
long BytesRead(const Session& s) {
  std::ifstream io("/proc/" + std::to_string(s.pid()) + "/io");
  std::string name;
  long value = -1;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// The program has taken every key typed so far and sleeps in its wait for
// the next: it has read at least `typed` bytes more than `before` (a key
// still on its way to the terminal's input queue is not in it yet), nothing
// is left in that queue, and the process is asleep (/proc/PID/stat says S).
// It reads keys only at its prompts and sleeps nowhere else while it runs.
bool WaitsForAKey(const Session& s, long before, long typed) {
  if (BytesRead(s) < before + typed) return false;
  const std::string proc = "/proc/" + std::to_string(s.pid());
  std::ifstream stat(proc + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  std::size_t paren = line.rfind(')');
  if (paren == std::string::npos || paren + 2 >= line.size() || line[paren + 2] != 'S')
    return false;
  int fd = open((proc + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  int queued = -1;
  if (ioctl(fd, FIONREAD, &queued) != 0) queued = -1;
  close(fd);
  return queued == 0;
}

class KeyTable : public BoardTest, public ::testing::WithParamInterface<KeyRun> {};

TEST_P(KeyTable, ShowsTheScreenAndEndsAsStated) {
  const screens::KeyCase& c = GetParam().c;
  const Edition& e = GetParam().edition;
  board.MapDrive('C');
  board.MakeDir("c/HOME");
  c.build(board);
  Launch launch = LaunchFor(e.path(), {"C:\\BBS"});
  launch.cwd = HostDir(board, "C:\\HOME");
  launch.env["ZARN_CWD_FILE"] = CwdFilePath().string();
  auto s = Start(launch);
  ASSERT_TRUE(s->WaitUntil(
      [&] { return s->cursor() == Cursor{8, kAnswerColumn} && s->Row(8) == screens::kPromptRow; },
      "the first prompt"));

  // Keys go out at once, but an Esc or the break key waits until the
  // program has taken every key before it and waits for the next, as a
  // DOS run's script gives them: an Esc that arrives alone is the Esc key
  // (it is seen erasing the first answer before the next key comes), and
  // the break comes at the prompt, after what was typed.
  bool first_answer = true;
  std::string pending;
  const long before = BytesRead(*s);
  ASSERT_GE(before, 0) << "/proc/PID/io cannot be read";
  long typed = 0;
  auto type = [&](const std::string& bytes) {
    s->Type(bytes);
    typed += static_cast<long>(bytes.size());
  };
  auto settle = [&]() -> ::testing::AssertionResult {
    type(pending);
    pending.clear();
    return s->WaitUntil([&] { return WaitsForAKey(*s, before, typed); },
                        "the wait for the next key");
  };
  for (const screens::Key& key : c.keys) {
    if (key.kind == screens::Key::kBreak) {
      ASSERT_TRUE(settle());
    }
    pending += TerminalBytes(key.kind);
    for (char ch : key.text) {
      if (ch == '\x1b' && first_answer) {
        ASSERT_TRUE(settle());
        type("\x1b");
        ASSERT_TRUE(s->WaitUntil(
            [&] {
              return s->cursor() == Cursor{8, kAnswerColumn} && s->Row(8) == screens::kPromptRow;
            },
            "the Esc erasing the line"));
        continue;
      }
      pending += ch;
      if (ch == '\r') first_answer = false;
    }
  }
  s->Type(pending);
  ASSERT_TRUE(s->WaitForExit());
  ExpectBoardUnchanged();
  SCOPED_TRACE(s->ScreenDump());

  if (c.banner) {
    EXPECT_EQ(s->Row(1), "");
    EXPECT_TRUE(s->Row(2).starts_with(screens::BannerPrefix(e.version))) << s->Row(2);
    EXPECT_EQ(s->Row(3), "");
  }
  std::vector<std::string> expected = c.rows;
  expected.resize(static_cast<std::size_t>(s->rows() - c.from + 1));
  std::vector<std::string> all = s->Rows();
  EXPECT_EQ(std::vector<std::string>(all.begin() + c.from - 1, all.end()), expected);
  EXPECT_EQ(s->cursor(), (Cursor{c.cursor.row, c.cursor.col}));

  ExpectEnding(*s, e, c.ending, c.status, board, {});
  EXPECT_TRUE(SameTerminalSettings(s->settings_before(), s->SettingsNow()));
  const std::string left = HostDir(board, c.left);
  ASSERT_FALSE(left.empty()) << "the board has no " << c.left;
  EXPECT_EQ(ReadCwdFile(), std::optional<std::string>(left));
}

INSTANTIATE_TEST_SUITE_P(Prompt, KeyTable, ::testing::ValuesIn(Runs(screens::PromptCases())),
                         KeyNameOf);
INSTANTIATE_TEST_SUITE_P(Edit, KeyTable, ::testing::ValuesIn(Runs(screens::EditCases())),
                         KeyNameOf);
INSTANTIATE_TEST_SUITE_P(Break, KeyTable, ::testing::ValuesIn(Runs(screens::BreakCases())),
                         KeyNameOf);

}  // namespace
}  // namespace pty
