/*
 * Runs the registered DOS cases in a single DOSBox session and later judges each of them from the
 * files that session left. RunSession gives each case a board, a key script and a stretch of
 * batch, starts DOSBox on the joined batch, and afterwards notes whether the boards changed.
 * LoadResult finds a case by its key in cases.txt and reads the files under its number, so names,
 * numbers and file sizes have to agree between the two halves. As the cases share one DOS, each
 * one's batch has to undo its video mode and memory use, and the next case's batch unmounts its
 * drives.
 */
#include "tests/dos/harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/glyphs.h"
#include "tests/screen_model.h"

extern char** environ;

namespace dos {
namespace {

// Scan codes of the US keyboard for the characters a test types; shifted
// characters share their key's code.
std::uint16_t ScanCode(unsigned char c) {
  // Each entry is the scan code followed by the plain and the shifted character, so '1' and '!'
  // both give 02h. The literals are split because a hex escape takes in every hex digit that
  // follows: "\x021" would be one escape.
  static const char* const kRows[] = {
      "\x02" "1!", "\x03" "2@", "\x04" "3#", "\x05" "4$", "\x06" "5%", "\x07" "6^",
      "\x08" "7&", "\x09" "8*", "\x0a" "9(", "\x0b" "0)", "\x0c" "-_", "\x0d" "=+",
      "\x10" "qQ", "\x11" "wW", "\x12" "eE", "\x13" "rR", "\x14" "tT", "\x15" "yY",
      "\x16" "uU", "\x17" "iI", "\x18" "oO", "\x19" "pP", "\x1a" "[{", "\x1b" "]}",
      "\x1e" "aA", "\x1f" "sS", "\x20" "dD", "\x21" "fF", "\x22" "gG", "\x23" "hH",
      "\x24" "jJ", "\x25" "kK", "\x26" "lL", "\x27" ";:", "\x28" "'\"", "\x29" "`~",
      "\x2b" "\\|", "\x2c" "zZ", "\x2d" "xX", "\x2e" "cC", "\x2f" "vV", "\x30" "bB",
      "\x31" "nN", "\x32" "mM", "\x33" ",<", "\x34" ".>", "\x35" "/?", "\x39" "  "};
  for (const char* row : kRows)
    if (c == static_cast<unsigned char>(row[1]) || c == static_cast<unsigned char>(row[2]))
      return static_cast<std::uint16_t>(static_cast<unsigned char>(row[0]));
  // Zero stands for a character that no key in the table carries.
  return 0;
}

std::string ReadFile(const fs::path& path, bool* found = nullptr) {
  std::ifstream in(path, std::ios::binary);
  // Noted right after opening, so an empty file counts as found; a missing one also reads as an
  // empty string, and only `found` tells them apart.
  if (found) *found = static_cast<bool>(in);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Number(std::size_t n) {
  // Pads to at least three digits: 7 becomes "007", and 1000 stays as it is. It serves the case
  // numbers in file names and the code in the failure line alike.
  std::string digits = std::to_string(n);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::string TrimLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

struct Suite {
  const char* name;
  // Called by AllCases, so the cases are built anew on each call.
  CaseList cases;
};
std::vector<Suite>& Suites() {
  // Made on the first call, so a suite that registers during static initialisation finds the list
  // there, whatever the order in which the source files are initialised.
  static std::vector<Suite> suites;
  return suites;
}

// The case's drives, from the board's ZARN_DRIVE_<L> variables.
std::map<char, fs::path> Drives(const Board& board) {
  // The prefix is 11 characters long, so a name of 12 has its drive letter at index 11, as in
  // ZARN_DRIVE_C.
  std::map<char, fs::path> drives;
  for (const auto& [var, dir] : board.Env())
    if (var.starts_with("ZARN_DRIVE_") && var.size() == 12) drives[var[11]] = dir;
  return drives;
}

// The batch lines of one case, numbered `n`. `mounted` holds the drives
// the previous case mounted; `link` is the short host name of the board.
std::string CaseBatch(const std::string& n, const std::string& key, const Case& c,
                      const Board& board, const fs::path& link,
                      std::map<char, fs::path>& mounted) {
  std::string args;
  for (char ch : c.args) {
    if (ch == '<' || ch == '>' || ch == '|' || ch == '\r' || ch == '\n')
      throw std::runtime_error(key + ": the command shell would take " + std::string(1, ch) +
                               " in the arguments itself");
    // A batch file takes %% for one percent sign, so the program gets the argument as the case
    // wrote it.
    args += ch == '%' ? std::string("%%") : std::string(1, ch);
  }
  std::string b = "REM " + n + " " + key + "\r\nT:\r\n";
  // The batch has just gone to T:, so none of the drives unmounted here is the current one.
  for (const auto& [letter, dir] : mounted) b += std::string("MOUNT -U ") + letter + " > NUL\r\n";
  mounted = Drives(board);
  for (const auto& [letter, dir] : mounted) {
    // Swaps the board's long root for its short link: a drive directory c under the root is
    // mounted as the link's path followed by /c.
    fs::path host = link / dir.lexically_relative(board.root());
    std::string line = std::string("MOUNT ") + letter + " " + host.string();
    if (line.size() > 120)
      throw std::runtime_error("the mount line is too long for a DOS command tail: " + line);
    b += line + " > NUL\r\n";
  }
  // "C:\HOME" is split into "C:" and "\HOME", because CD does not change the current drive. A bare
  // "C:" gets no CD line.
  b += c.start.substr(0, 2) + "\r\n";
  if (c.start.size() > 2) b += "CD " + c.start.substr(2) + "\r\n";
  b += "CLS\r\n";
  // After CLS, which DOSBox does by setting mode 3; a mode set clears the
  // screen as well.
  if (c.video != 80) b += "T:\\VIDMODE " + std::to_string(c.video) + "\r\n";
  b += "T:\\KEYFEED T:\\" + n + ".KEY\r\n";
  if (c.free_kb != 0) b += "T:\\EATMEM " + std::to_string(c.free_kb) + "\r\n";
  if (!c.critical.empty()) b += "T:\\CRITERR " + c.critical + "\r\n";
  b += std::string("T:\\") + c.program.file + (args.empty() ? "" : " " + args);
  if (c.redirect) b += " > T:\\" + n + ".OUT";
  b += "\r\n";
  // Has to follow the program directly: the tools run after it are programs too and would leave
  // their own ERRORLEVEL.
  b += "CALL T:\\LEVEL.BAT T:\\" + n + ".LVL\r\n";
  if (c.free_kb != 0) b += "T:\\EATMEM /F\r\n";
  b += "CD > T:\\" + n + ".CD\r\n";
  // The dump is taken before VIDMODE goes back to 80 columns, since setting the mode clears the
  // screen. The CD line before it writes to a file and leaves the screen alone.
  b += "T:\\SCRDUMP T:\\" + n + ".SCR\r\n";
  if (c.video != 80) b += "T:\\VIDMODE 80\r\n";
  // Written near the end of the case on purpose: RunSession and LoadResult both take a missing
  // .KST file to mean that the session stopped before the case was over.
  b += "T:\\KEYFEED /S T:\\" + n + ".KST\r\n";
  if (!c.critical.empty()) b += "T:\\CRITERR /S T:\\" + n + ".CRE\r\n";
  return b;
}

// The exit status, one IF ERRORLEVEL a line: true for the status and every
// number below it, so S ends as the status. SET changes no ERRORLEVEL.
std::string LevelBatch() {
  std::string b = "@ECHO OFF\r\nSET S=0\r\n";
  for (int n = 1; n < 256; ++n)
    b += "IF ERRORLEVEL " + std::to_string(n) + " SET S=" + std::to_string(n) + "\r\n";
  // %1 is the .LVL path that the case's batch passes. There is no space before the redirection, so
  // none ends up behind the number, and clearing S leaves the environment as the next case expects
  // it.
  b += "ECHO %S%> %1\r\nSET S=\r\n";
  return b;
}

// DOSBox's configuration. It takes LF line ends only (a CR ends up in the
// mount path); sound and a window are off, the speed is as fast as the host
// lets it be: nothing in a case depends on time.
std::string Config(const fs::path& tools_drive) {
  // CALL brings control back to the autoexec section once RUN.BAT is through, which is what lets
  // EXIT be reached.
  return "[sdl]\nfullscreen=false\noutput=surface\n"
         "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
         "[cpu]\ncore=auto\ncycles=max\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\nmididevice=none\n"
         "[dos]\nkeyboardlayout=none\n"
         "[autoexec]\nMOUNT T " +
         tools_drive.string() + "\nT:\nCALL T:\\RUN.BAT\nEXIT\n";
}

// Runs argv with `env` added to the environment; the exit status, 128+N for
// a signal, -1 if it could not start.
int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const fs::path& log) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (const std::string& e : env) environment.push_back(e);
  // These hold pointers into the strings of `argv` and `environment`, so `environment` has to be
  // complete before they are taken: a later push_back could move its strings. Both lists end with
  // a null pointer, as posix_spawnp requires.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions are carried out in the order they were added, so standard error joins the log only
  // because the log was opened as descriptor 1 first.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number instead of setting errno.
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the child is still running, so only other errors give
    // up.
    if (errno != EINTR) return -1;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// The bytes of video memory SCRDUMP copies (80x50 and two bytes a
// character), before the cursor and the mode.
constexpr int kScreenDump = 8000;

// `raw` must have passed LoadResult's size check, as the bytes behind the video memory are read
// without another one. Those used here are the cursor's column and row, the mode, the width and
// the last row's number; column, row and last row count from 0.
Screen ParseScreen(const std::string& raw) {
  Screen s;
  s.width = static_cast<unsigned char>(raw[kScreenDump + 4]);
  s.height = static_cast<unsigned char>(raw[kScreenDump + 5]) + 1;
  if (s.height < 25) s.height = 25;  // the BIOS before the EGA kept no row count
  // A size that cannot fit the dump is replaced by 80x25. The largest that fits at 80 columns is
  // 50 rows: 80 * 50 * 2 is exactly 8000.
  if (s.width < 1 || s.width * s.height * 2 > kScreenDump) {
    s.width = 80;
    s.height = 25;
  }
  for (int r = 0; r < s.height; ++r) {
    std::string bytes, text;
    for (int c = 0; c < s.width; ++c) {
      // Each cell is a character and its attribute, and only the character is taken. In 80 columns
      // the second row starts at byte 160.
      unsigned char byte = static_cast<unsigned char>(raw[static_cast<std::size_t>((r * s.width + c) * 2)]);
      bytes += static_cast<char>(byte);
      zarn::AppendGlyph(text, byte);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // `rows` holds the text without trailing blanks, so expected lines need no padding, while
    // `bytes` keeps the full width as it was in memory.
    s.rows.push_back(text);
    s.bytes.push_back(bytes);
  }
  s.cursor = {static_cast<unsigned char>(raw[kScreenDump + 1]) + 1,
              static_cast<unsigned char>(raw[kScreenDump]) + 1};
  s.mode = static_cast<unsigned char>(raw[kScreenDump + 3]);
  return s;
}

}  // namespace

// Each key word has the scan code in its high byte and the character in its low byte: 'a' is 61h
// on key 1Eh, which gives 1E61h.
Keys Type(std::string_view text) {
  Keys keys;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      keys.push_back(kEnter);
      continue;
    }
    // A control byte is Ctrl and its key: the letter's, or the key that
    // carries it on a US keyboard.
    std::uint16_t scan = ScanCode(c);
    if (c < 0x20) {
      // Pairs of a control byte and a scan code, which override the letter's key found below. For
      // 08h the letter would be 'h' with 23h, and the pair puts 0Eh in its place.
      static const unsigned char kControlKeys[] = {0x08, 0x0E, 0x09, 0x0F, 0x0A, 0x1C, 0x1B, 0x01,
                                                   0x1C, 0x2B, 0x1D, 0x1B, 0x1E, 0x07, 0x1F, 0x0C};
      // Adding 60h gives the lower-case letter: 03h becomes 'c' with scan code 2Eh, and the key
      // word is 2E03h.
      scan = ScanCode(static_cast<unsigned char>(c + 0x60));
      for (std::size_t i = 0; i < sizeof kControlKeys; i += 2)
        if (kControlKeys[i] == c) scan = kControlKeys[i + 1];
    }
    keys.push_back({'K', static_cast<std::uint16_t>(scan << 8 | c)});
  }
  return keys;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// GoogleTest finds PrintTo by the argument's namespace and uses it when a comparison fails, so the
// message shows row and column instead of raw bytes.
void PrintTo(const Cursor& cursor, std::ostream* os) {
  *os << "row " << cursor.row << ", column " << cursor.col;
}

void PrintTo(const BreakState& s, std::ostream* os) {
  *os << std::hex << "1Bh " << s.ctrl_break << ", 23h " << s.dos_break << ", 24h " << s.critical
      << std::dec << ", BREAK " << s.checking;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string DosPath(const Program& program) { return std::string("T:\\") + program.file; }

std::string Screen::Dump() const {
  std::ostringstream out;
  for (int r = 1; r <= height; ++r) {
    out << (r < 10 ? " " : "") << r << "|" << Row(r) << "\n";
  }
  out << "cursor: row " << cursor.row << ", column " << cursor.col << "\n";
  return out.str();
}

bool RegisterSuite(const char* suite, CaseList cases) {
  Suites().push_back({suite, cases});
  return true;
}

// The key, such as "OldCpu.NeedsA386", is what ties a test to its results. It must hold no white
// space, because LoadResult reads the manifest word by word.
std::vector<std::pair<std::string, Case>> AllCases() {
  std::vector<std::pair<std::string, Case>> all;
  for (const Suite& suite : Suites())
    for (Case& c : suite.cases()) all.emplace_back(std::string(suite.name) + "." + c.name, c);
  return all;
}

int RunSession(const SessionPaths& paths) {
  std::error_code ec;
  // Results of an earlier session have to go first, or a .KST file left over from it would pass
  // for a case that this session never reached.
  fs::remove_all(paths.results, ec);
  fs::create_directories(paths.results / "home");
  for (const char* tool : {"SCRDUMP.COM", "KEYFEED.COM", "STANDIN.COM", "CRITERR.COM", "VIDMODE.COM", "EATMEM.COM"})
    fs::copy_file(paths.tools / tool, paths.results / tool);
  for (const Program& p : {kZarn, kZarn10, kZarn286, kZarnSmallHeap})
    fs::copy_file(paths.programs / p.file, paths.results / p.file);

  // DOSBox's MOUNT takes its path from a DOS command tail (126 bytes): the
  // tools drive and the boards are reached through short names in /tmp.
  std::string short_dir = "/tmp/zarn-dos-XXXXXX";
  // mkdtemp replaces the six X's in the string itself, so `short_dir` holds the real name from
  // here on.
  if (mkdtemp(short_dir.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);  // only the links; remove_all does not follow them
    }
  } cleanup{short_dir};
  // The target is made absolute because a relative one would be looked up from the link's own
  // directory.
  fs::create_directory_symlink(fs::absolute(paths.results), fs::path(short_dir) / "t");

  std::vector<std::pair<std::string, Case>> cases = AllCases();
  // The boards are kept until the function returns, since DOSBox starts only after the loop and
  // their trees are compared after it has ended.
  std::vector<std::unique_ptr<Board>> boards;
  std::vector<pty::TreeSnapshot> before;
  std::string run = "@ECHO OFF\r\n";
  std::string manifest;
  // Carries each case's drives over to the next call of CaseBatch, which unmounts them, so the
  // batches have to be built in the order they run.
  std::map<char, fs::path> mounted;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [key, c] = cases[i];
    const std::string n = Number(i + 1);
    boards.push_back(std::make_unique<Board>());
    Board& board = *boards.back();
    if (c.build) c.build(board);
    fs::path link = fs::path(short_dir) / n;
    fs::create_directory_symlink(board.root(), link);
    // Three bytes a key: its kind, then the word with the low byte first. 1E61h typed as a 'K' key
    // is written as 'K', 61h, 1Eh.
    std::string keys;
    for (const Key& k : c.keys) {
      keys += k.kind;
      keys += static_cast<char>(k.word & 0xFF);
      keys += static_cast<char>(k.word >> 8);
    }
    WriteFile(paths.results / (n + ".KEY"), keys);
    run += CaseBatch(n, key, c, board, link, mounted);
    manifest += n + " " + key + "\n";
    // Taken after `build` has filled the board and before DOSBox starts, so any difference found
    // later came about during the session.
    before.push_back(pty::SnapshotTree(board.root()));
  }
  run += "T:\r\n";
  WriteFile(paths.results / "RUN.BAT", run);
  WriteFile(paths.results / "LEVEL.BAT", LevelBatch());
  WriteFile(paths.results / "cases.txt", manifest);
  WriteFile(paths.results / "dosbox.conf", Config(fs::path(short_dir) / "t"));

  // The hang guard: a case that waits forever (a key read past the script
  // while DOS is busy, a program in a loop) would stop the session; after
  // 300 s it is ended, and the cases from there on have no results. It is
  // no time limit on the cases, which take about 50 ms each. DOSBox does not
  // end on SIGTERM while it runs a program, so KILL follows.
  const fs::path log = paths.results / "dosbox.log";
  int rc = Spawn({"timeout", "-k", "10", "300", "dosbox", "-conf",
                  (paths.results / "dosbox.conf").string(), "-exit"},
                 {"HOME=" + (fs::absolute(paths.results) / "home").string(),
                  "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                 log);

  int missing = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string n = Number(i + 1);
    ::testing::AssertionResult same = pty::TreeUnchanged(before[i], boards[i]->root());
    // An empty .BRD file means the board is unchanged; otherwise it holds the differences, which
    // the test then shows.
    WriteFile(paths.results / (n + ".BRD"), same ? "" : same.message());
    if (!fs::exists(paths.results / (n + ".KST"))) {
      if (missing == 0)
        std::cerr << "dos session: no results from case " << n << " (" << cases[i].first
                  << ") on: the session stopped there\n";
      ++missing;
    }
  }
  // -1 means that timeout itself could not be started, and 127 is its status when it cannot find
  // dosbox.
  if (rc == -1 || rc == 127) {
    std::cerr << "dos session: cannot run dosbox (Debian: apt-get install dosbox)\n";
    return 1;
  }
  // timeout ends with 124 when the time was up, and with 137, which is 128 + 9, when it had to
  // send KILL.
  if (rc == 124 || rc == 137) {
    std::cerr << "dos session: DOSBox was still running after 300 s and was ended; see "
              << log << "\n";
    return 1;
  }
  if (rc != 0) {
    std::cerr << "dos session: dosbox ended with status " << rc << "; see " << log << "\n";
    return 1;
  }
  std::cout << "dos session: " << cases.size() - static_cast<std::size_t>(missing) << " of "
            << cases.size() << " cases ran in one DOSBox session\n";
  // DOSBox can end with status 0 and still have left cases out, so the count decides here.
  return missing == 0 ? 0 : 1;
}

std::optional<Result> LoadResult(const fs::path& results, const std::string& key,
                                 std::string* why) {
  std::istringstream manifest(ReadFile(results / "cases.txt"));
  std::string n, name, found;
  // The manifest is read in pairs of number and key; if a key occurred twice, the later number
  // would be taken.
  while (manifest >> n >> name)
    if (name == key) found = n;
  if (found.empty()) {
    *why = "the session in " + results.string() + " did not run this case (run dos.session)";
    return std::nullopt;
  }
  bool have = false;
  Result r;
  std::string kst = ReadFile(results / (found + ".KST"), &have);
  if (!have || kst.size() != 10) {
    *why = "case " + found + " left no results: the session stopped before it ended";
    return std::nullopt;
  }
  // The .KST file is five 16-bit words, low byte first, and `i` counts words: the bytes 02h 01h
  // make 258.
  auto word = [&](int i) {
    return static_cast<unsigned char>(kst[static_cast<std::size_t>(2 * i)]) |
           static_cast<unsigned char>(kst[static_cast<std::size_t>(2 * i + 1)]) << 8;
  };
  r.keys = {word(0), word(1), word(2), word(3), word(4) != 0};
  std::string scr = ReadFile(results / (found + ".SCR"));
  if (scr.size() != static_cast<std::size_t>(kScreenDump) + 8) {
    *why = "case " + found + ": the screen dump is " + std::to_string(scr.size()) + " bytes";
    return std::nullopt;
  }
  r.screen = ParseScreen(scr);
  std::string level = TrimLineEnd(ReadFile(results / (found + ".LVL")));
  // -1 cannot be mistaken for an exit status, as those run from 0 to 255.
  r.status = level.empty() ? -1 : std::stoi(level);
  r.cd = TrimLineEnd(ReadFile(results / (found + ".CD")));
  // Without `redirect` the batch makes no .OUT file, and the missing file reads as an empty
  // output.
  r.out = ReadFile(results / (found + ".OUT"));
  r.board = ReadFile(results / (found + ".BRD"));
  std::string cre = ReadFile(results / (found + ".CRE"), &have);
  if (have) {
    // 31 bytes are a word, a byte and a word (5 bytes), then two states of 13 bytes each: three
    // far pointers of 4 and one byte for BREAK. That puts the states at 5 and 18.
    if (cre.size() != 31) {
      *why = "case " + found + ": CRITERR's report is " + std::to_string(cre.size()) + " bytes";
      return std::nullopt;
    }
    // Unsigned and 32 bits wide, so that a segment such as F000h can be shifted up by 16 without
    // running into a sign bit.
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(cre[i])); };
    // Hides the outer `word`: this one reads the CRITERR report, and its index counts bytes, not
    // words.
    auto word = [&](std::size_t i) { return byte(i) | byte(i + 1) << 8; };
    auto state = [&](std::size_t i) {
      // each vector as AH=35h gives it: offset, then segment
      auto far = [&](std::size_t j) { return word(j + 2) << 16 | word(j); };
      return BreakState{far(i), far(i + 4), far(i + 8), static_cast<int>(byte(i + 12))};
    };
    r.critical = CriticalReport{static_cast<int>(word(0)), static_cast<int>(byte(2)),
                                static_cast<int>(word(3)), state(5), state(18)};
    if (r.critical->answer == 0xFF) r.critical->answer = -1;
  }
  return r;
}

fs::path ResultsDir() {
  // The environment goes before the directory set at build time, and a variable that is set but
  // empty counts as not set.
  if (const char* dir = getenv("ZARN_DOS_RESULTS"); dir && *dir) return dir;
#ifdef ZARN_DOS_RESULTS
  return ZARN_DOS_RESULTS;
#else
  return "dos-session";
#endif
}

::testing::AssertionResult HasBanner(const Screen& s, const Program& program) {
  const std::string banner = std::string(" Zarn!   Version ") + program.version + "    -0-0-    ";
  // Row 2 must go on behind the banner's fixed part, but what follows there is not compared.
  if (s.Row(1).empty() && s.Row(2).starts_with(banner) && s.Row(2).size() > banner.size() &&
      s.Row(3).empty())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no banner of " << program.name << " on rows 1 to 3\n"
                                       << s.Dump();
}

::testing::AssertionResult RowsFrom(const Screen& s, int from,
                                    const std::vector<std::string>& rows) {
  std::ostringstream diff;
  for (int r = from; r <= s.height; ++r) {
    std::size_t i = static_cast<std::size_t>(r - from);
    // Rows past the end of the list are wanted empty, so an empty list from row 4 checks that
    // nothing stands below the banner.
    const std::string want = i < rows.size() ? rows[i] : "";
    if (s.Row(r) != want) diff << "row " << r << ": \"" << s.Row(r) << "\", wanted \"" << want << "\"\n";
  }
  // The loop stops at the last row and would miss surplus rows: 26 rows from row 1 end at 26, one
  // more than a screen of 25 holds.
  if (from + static_cast<int>(rows.size()) - 1 > s.height) diff << "more rows wanted than the screen holds\n";
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff.str() << s.Dump();
}

::testing::AssertionResult IsFailureLine(std::string_view out, int code) {
  const std::string head = "Runtime error " + Number(static_cast<std::size_t>(code)) + " at ";
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  // The 12 characters after the head are four hex digits, a colon, four hex digits, a full stop,
  // CR and LF, as in "Runtime error 021 at 1234:ABCD." for code 21. The length is tested first,
  // which keeps the index behind it in range.
  bool ok = out.size() == head.size() + 12 && out.starts_with(head) && out.ends_with(".\r\n") &&
            out[head.size() + 4] == ':';
  for (std::size_t i = 0; ok && i < 9; ++i)
    if (i != 4 && !hex(out[head.size() + i])) ok = false;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not one failure line for " << code << ": \""
                                       << std::string(out) << "\"";
}

Expected Render(std::string_view stream, int height) {
  zarn::ScreenModel m = zarn::ModelScreen(stream, height);
  return {m.rows, {m.row, m.col}};
}

// `status` is checked twice for a failed run, as the exit status and as the code in the failure
// line. `left` is the drive and directory that CD showed after the run.
void ExpectEnd(const Result& r, int status, bool fails, const std::string& left) {
  EXPECT_EQ(r.status, status);
  if (fails) {
    EXPECT_TRUE(IsFailureLine(r.out, status));
  } else {
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(r.cd, left);
}

}  // namespace dos

// Every case: its results, what holds for every run, then its own checks.
TEST_P(DosCase, Run) {
  const dos::Case& c = GetParam();
  std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  // GoogleTest names a parameterised suite by its instantiation, a slash and the fixture. What
  // stands before the slash has to be the registered suite name for the key to match the manifest.
  suite = suite.substr(0, suite.find('/'));
  std::string why;
  std::optional<dos::Result> r = dos::LoadResult(dos::ResultsDir(), suite + "." + c.name, &why);
  ASSERT_TRUE(r) << why;
  SCOPED_TRACE("the screen after the run:\n" + r->screen.Dump() + "status " +
               std::to_string(r->status) + ", CD " + r->cd + ", stdout \"" + r->out + "\"");
  // The program only reads the board.
  EXPECT_EQ(r->board, "");
  // No key was asked for that the script does not hold (the feeder ends
  // such a run with status 254), and every key was taken unless the case
  // ends the run before.
  EXPECT_EQ(r->keys.ran_out, c.reads_past_script) << "a key read past the script";
  EXPECT_EQ(r->keys.left, c.keys_left) << "keys left untaken";
  // The 50-row screen is still mode 3, so only the height tells it from 25 rows.
  EXPECT_EQ(r->screen.mode, c.video == 40 ? 1 : 3) << "the program changed the text mode";
  EXPECT_EQ(r->screen.width, c.video == 40 ? 40 : 80);
  EXPECT_EQ(r->screen.height, c.video == 50 ? 50 : 25);
  if (c.check) c.check(*r);
}
