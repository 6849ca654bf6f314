// The run's outcomes without a terminal: a board and the arguments in; the
// status, the report line, the reason on standard error and where the run
// leaves the user out. An option's answer is taken in this process, which
// goes back to its own directory after it; a dialogue runs in a child
// process of its own with no controlling terminal (it holds the console),
// and the child hands the outcome back through a pipe.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "linux/face.h"
#include "linux/modes.h"
#include "platform/args.h"
#include "platform/linux/host.h"
#include "platform/memory.h"
#include "tests/unit/address_space.h"
#include "run/edition.h"
#include "tests/pty/board.h"

namespace zarn {
namespace {

struct Seen {
  int status = -1;
  std::string output, reason, destination;
};

std::vector<std::string> Words(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"zarn"};
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

// Answers the option in `args` against the board from its root, in this
// process. Nothing of the run's directory outlives it: the process's own
// is put back.
Seen AnswerHere(const pty::Board& board, const Edition& edition,
                const std::vector<std::string>& args) {
  std::error_code ec;
  std::filesystem::path start = std::filesystem::current_path(ec);
  for (const char* v : {"ZARN_CWD_FILE", "ZARN_DRIVE_D"}) unsetenv(v);
  setenv("ZARN_DRIVE_C", board.Path("c").c_str(), 1);
  if (chdir(board.root().c_str()) != 0) ADD_FAILURE() << "chdir";
  std::vector<std::string> words = Words(args);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Outcome o = AnswerOrRun(ArgumentsFrom(static_cast<int>(words.size()), argv.data()), edition);
  EXPECT_FALSE(o.dialogue);
  std::filesystem::current_path(start, ec);
  unsetenv("ZARN_DRIVE_C");
  return {o.status, o.output, o.reason, ""};
}

// Runs `args` against the board from its root, with `keys` as standard
// input, in a child process, and hands back the outcome and the directory
// the ending would record. A `starved` run has the out-of-memory handler,
// and its address space capped where it stands just before it starts.
Seen RunIn(const pty::Board& board, const Edition& edition, const std::vector<std::string>& args,
           const std::string& keys, bool starved = false) {
  int out[2], in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    close(in[1]);
    setsid();  // no controlling terminal: the console uses the plain streams
    dup2(in[0], 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    for (const char* v : {"ZARN_CWD_FILE", "ZARN_DRIVE_D"}) unsetenv(v);
    setenv("ZARN_DRIVE_C", board.Path("c").c_str(), 1);
    if (chdir(board.root().c_str()) != 0) _exit(1);
    std::vector<std::string> words = Words(args);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (starved) {
      WatchForOutOfMemory(edition.program);
      if (!CapAddressSpace()) _exit(1);
    }
    Outcome o = AnswerOrRun(ArgumentsFrom(static_cast<int>(words.size()), argv.data()), edition);
    std::string where = o.dialogue ? CurrentHostDirectory() : "";
    std::string message = std::to_string(o.status) + '\0' + o.output + '\0' + o.reason + '\0' +
                          where + '\0';
    if (write(out[1], message.data(), message.size()) < 0) _exit(1);
    _exit(0);
  }
  close(out[1]);
  close(in[0]);
  if (!keys.empty() && write(in[1], keys.data(), keys.size()) < 0) ADD_FAILURE() << "keys";
  close(in[1]);
  std::string message;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) message.append(buf, n);
  close(out[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  Seen seen;
  std::vector<std::string> fields;
  for (std::size_t start = 0, end; (end = message.find('\0', start)) != std::string::npos;
       start = end + 1) {
    fields.push_back(message.substr(start, end - start));
  }
  if (fields.size() != 4) {
    ADD_FAILURE() << "the child gave no outcome";
    return seen;
  }
  seen.status = std::stoi(fields[0]);
  seen.output = fields[1];
  seen.reason = fields[2];
  seen.destination = fields[3];
  return seen;
}

class RunOutcome : public ::testing::Test {
 protected:
  void SetUp() override {
    board.MapDrive('C');
    board.WriteAreaFile("c/BBS/SYSTEM7.BBS", "C:\\FILES\\GAMES\\");
    board.WriteDirBbs("c/FILES/GAMES", "Games galore\r\n");
    board.WriteAreaFile("c/BBS/SYSTEM1.BBS", "C:\\FILES\\UTILS\\");
    board.MakeDir("c/FILES/UTILS");
    board.WriteAreaFile("c/BBS/SYSTEM2.BBS", "FILES\\");             // no drive
    board.WriteAreaFile("c/BBS/SYSTEM3.BBS", "C:FILES", '\0');        // no backslash
    board.WriteAreaFile("c/BBS/SYSTEM4.BBS", "C:\\NOPE\\");           // no such directory
    board.WriteAreaFile("c/BBS/SYSTEM5.BBS", "C:\\FILES\\", ' ', 100);  // short
    board.WriteAreaFile("c/BBS/SYSTEM6.BBS", "D:\\X\\");              // unmapped drive
    board.MakeDir("c/EMPTY");
  }

  pty::Board board;
};

TEST_F(RunOutcome, TableOfBoardsAndArguments) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string keys;         // standard input: typed lines
    int status;
    std::string output;       // standard output, whole
    std::string reason;       // a part of the line on standard error; "" none
    std::string destination;  // below the board's root; "-" records nothing
  } cases[] = {
      {"jump", {"C:\\BBS", "7"}, "", 0, "", "", "c/FILES/GAMES"},
      {"jump without dir.bbs", {"C:\\BBS", "1"}, "", 0, "", "", "c/FILES/UTILS"},
      {"end marker", {"--", "C:\\BBS", "7"}, "", 0, "", "", "c/FILES/GAMES"},
      {"host path", {"c/BBS", "7"}, "", 0, "", "", "c/FILES/GAMES"},
      // Written with slashes, the system directory keeps them in reports.
      {"host path, no such area", {"c/BBS", "9"}, "", 66, "", "no area file c/BBS/SYSTEM9.BBS",
       ""},
      {"host path, no AreaFiles", {"c/EMPTY/", "7"}, "", 66, "",
       "no SYSTEM*.BBS files in c/EMPTY/ (", ""},
      {"typed area", {"C:\\BBS"}, "7\n", 0, "", "", "c/FILES/GAMES"},
      {"usage", {}, "", 64, "", "no system area given", ""},
      {"no AreaFiles", {"C:\\EMPTY", "7"}, "", 66, "", "no SYSTEM*.BBS files in C:\\EMPTY\\", ""},
      {"no such area", {"C:\\BBS", "9"}, "", 66, "", "no area file C:\\BBS\\SYSTEM9.BBS", ""},
      {"not hooked up", {"C:\\BBS", "2"}, "", 65, "", "which names no drive", ""},
      {"no backslash", {"C:\\BBS", "3"}, "", 3, "Runtime error 003 at 0004:0003.\n",
       "finding the directory in the area path", ""},
      // The drive stays selected, as DOS left it: the run ends on C:'s root.
      {"no directory", {"C:\\BBS", "4"}, "", 3, "Runtime error 003 at 0004:0002.\n",
       "changing directory to \"C:\\NOPE\"", "c"},
      {"short AreaFile", {"C:\\BBS", "5"}, "", 100, "Runtime error 100 at 0002:0002.\n",
       "reading the area file \"C:\\BBS\\SYSTEM5.BBS\"", ""},
      {"unmapped drive", {"C:\\BBS", "6"}, "", 15, "Runtime error 015 at 0004:0001.\n",
       "drive D: is not mapped", ""},
      // The list reads every AreaFile: the short one stops it, by name.
      {"list, short AreaFile", {"C:\\BBS"}, "\n", 100, "Runtime error 100 at 0002:0002.\n",
       "\"C:\\BBS\\SYSTEM5.BBS\"", ""},
      {"end of keyboard input", {"C:\\BBS"}, "", 100, "Runtime error 100 at 0001:0002.\n",
       "reading the keyboard", ""},
      {"break", {"C:\\BBS"}, "\x03", 255, "", "", ""},
      {"--path", {"--path", "C:\\BBS", "7"}, "", 0, "<root>/c/FILES/GAMES\n", "", "-"},
      {"--path, not hooked up", {"--path", "C:\\BBS", "2"}, "", 65, "", "names no drive", "-"},
      {"--path, no directory", {"--path", "C:\\BBS", "4"}, "", 3, "",
       "changing directory to \"C:\\NOPE\"", "-"},
      {"--list, no AreaFiles", {"--list", "C:\\EMPTY"}, "", 66, "", "no SYSTEM*.BBS files", "-"},
      {"unknown option", {"--bogus"}, "", 64, "", "unknown option '--bogus'", "-"},
  };
  const std::string root = board.root().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the dialogue needs a process of its own.
    Seen seen = c.destination == "-" ? AnswerHere(board, kZarn, c.args)
                                     : RunIn(board, kZarn, c.args, c.keys);
    EXPECT_EQ(seen.status, c.status);
    std::string output = c.output;
    if (output.starts_with("<root>")) output.replace(0, 6, root);
    EXPECT_EQ(seen.output, output);
    if (c.reason.empty()) {
      EXPECT_EQ(seen.reason, "");
    } else {
      EXPECT_TRUE(seen.reason.starts_with("zarn: ")) << seen.reason;
      EXPECT_NE(seen.reason.find(c.reason), std::string::npos) << seen.reason;
    }
    std::string destination = c.destination == "-"   ? ""
                              : c.destination.empty() ? root
                                                      : root + "/" + c.destination;
    EXPECT_EQ(seen.destination, destination);
  }
}

// Memory that runs out in the run's lookup of a crowded directory comes
// back up as the run's outcome (the child hands it back, rather than being
// ended inside the allocation): the status and the line of its own, the
// reason, whether the area was given or typed at the prompt.
TEST_F(RunOutcome, MemoryRunningOutComesBackAsTheRunsOutcome) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's operator new never calls the new handler";
#endif
  // In mixed case, so that the area's AreaFile is found only by reading
  // the whole directory, whose names the lookup would hold.
  board.WriteAreaFile("c/Crowd/System7.Bbs", "C:\\FILES\\GAMES\\");
  const std::string filler(200, 'x');
  for (int i = 0; i < 4000; ++i) board.WriteFile("c/Crowd/" + filler + std::to_string(i), "");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string keys;
  } cases[] = {
      {"area given", {"C:\\CROWD", "7"}, ""},
      {"area typed", {"C:\\CROWD"}, "7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen seen = RunIn(board, kZarn, c.args, c.keys, /*starved=*/true);
    EXPECT_EQ(seen.status, kStatusOutOfMemory);
    EXPECT_EQ(seen.output, "Runtime error 203 at 0000:0001.\n");
    EXPECT_EQ(seen.reason, "zarn: out of memory");
  }
}

TEST(DrawCheck, TableForTheEyeLinesForScripts) {
  CheckResult result;
  result.areas = 3;
  result.findings = {
      {"7", /*note=*/false, "no dir.bbs in /srv/c/FILES/GAMES: the area has no description"},
      {"12", /*note=*/true, "FILES is Files on disk, found only by ignoring case"},
      {"AB", /*note=*/false, "short"},
  };
  EXPECT_EQ(DrawCheck(result, {/*table=*/false, 80}),
            "7: no dir.bbs in /srv/c/FILES/GAMES: the area has no description\n"
            "12: note: FILES is Files on disk, found only by ignoring case\n"
            "AB: short\n"
            "3 areas checked, 2 problems, 1 note\n");
  // 40 columns leave 24 for the words, wrapped at spaces.
  EXPECT_EQ(DrawCheck(result, {/*table=*/true, 40}),
            "Area  Kind     What\n"
            "----  -------  ------------------------\n"
            "7     problem  no dir.bbs in\n"
            "               /srv/c/FILES/GAMES: the\n"
            "               area has no description\n"
            "12    note     FILES is Files on disk,\n"
            "               found only by ignoring\n"
            "               case\n"
            "AB    problem  short\n"
            "\n"
            "3 areas checked, 2 problems, 1 note\n");
  // Narrower than 40 is drawn at 40; nothing found draws the summary alone.
  EXPECT_EQ(DrawCheck(result, {/*table=*/true, 20}), DrawCheck(result, {/*table=*/true, 40}));
  EXPECT_EQ(DrawCheck({{}, 1}, {/*table=*/true, 80}), "1 area checked, 0 problems, 0 notes\n");
}

// The words of a finding quote names as the host and the board hold them;
// drawn, nothing in them steers a terminal, and the area is written as
// --list writes it.
TEST(DrawCheck, EscapesWhatItQuotes) {
  CheckResult result;
  result.areas = 1;
  result.findings = {
      {"\x82", /*note=*/false, "\"SYSTEM\x1B]0;X\a\x1B[2J.BBS\" is not an 8.3 name"},
      {"\xC3\xA9", /*note=*/false, "no dir.bbs in /srv/R\xE2\x80\xAEV\xC2\x9B\x9B"},
  };
  EXPECT_EQ(DrawCheck(result, {/*table=*/false, 80}),
            "\\x82: \"SYSTEM\\x1B]0;X\\x07\\x1B[2J.BBS\" is not an 8.3 name\n"
            "\xC3\xA9: no dir.bbs in /srv/R\\xE2\\x80\\xAEV\\xC2\\x9B\\x9B\n"
            "1 area checked, 2 problems, 0 notes\n");
  EXPECT_EQ(DrawCheck(result, {/*table=*/true, 80}).find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace zarn
