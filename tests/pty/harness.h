// Runs a real program on a pseudo-terminal and shows what a user would see.
//
// Every byte the child writes to its terminal goes through libvterm, so tests
// look at rows, columns and the cursor, never at escape strings. Standard
// output and standard error are captured apart from the terminal: the program
// draws its screen on /dev/tty but writes its failure line to stdout and a
// description in words to stderr.
#ifndef ZARN_TESTS_PTY_HARNESS_H_
#define ZARN_TESTS_PTY_HARNESS_H_

#include <termios.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

struct VTerm;
struct VTermScreen;

namespace pty {

/// Absolute, symlink-free paths of the programs under test, as the program
/// itself sees its own path (Argument(0)).
std::string ZarnPath();
std::string Zarn10Path();

/// A 1-based screen position.
struct Cursor {
  int row = 0;
  int col = 0;
  bool operator==(const Cursor&) const = default;
};
/// Prints "row R, column C" in gtest failure messages.
void PrintTo(const Cursor& cursor, std::ostream* os);

/// What to run and in which world.
struct Launch {
  /// argv; args[0] is the path of the program to execute.
  std::vector<std::string> args;
  /// The child's whole environment. Nothing is inherited from the test
  /// process; TERM=xterm is added unless the map sets TERM itself.
  std::map<std::string, std::string> env;
  /// The child's working directory.
  std::string cwd = "/";
  /// Terminal height; the width is always 80 columns.
  int rows = 25;
  /// true: the child is a session leader whose controlling terminal (and
  /// stdin) is the pseudo-terminal. false: the child calls setsid() and has
  /// no controlling terminal at all; its stdin is a pipe fed by Type() and
  /// closed by CloseInput(), and its "screen" is its standard output.
  bool terminal = true;
  /// When the test runs as root: run the child as user and group nobody
  /// (65534), so that file permissions apply to it. Root ignores them.
  /// (Not root: the child runs as the test's user, whom modes bind anyway.)
  bool as_nobody = false;
  /// Signals the child starts with blocked, and with their disposition set
  /// to "ignore", as a parent or a shell may hand them down. Everything
  /// else starts unblocked and at its default.
  std::vector<int> blocked;
  std::vector<int> ignored;
};

/// One running (then finished) child. Starting it is the constructor; a child
/// still running when the Session is destroyed is killed and reaped.
///
/// The waits wait for a state, never for a time: they read the terminal and
/// the pipes until what they wait for has happened, or until it can no
/// longer happen (the child has exited and every output has ended), and then
/// fail at once. A program that hangs is caught by ctest's timeout. The
/// output has ended when the terminal's master gives end of file or EIO
/// (every holder of the slave side has closed it, a grandchild too) and
/// both pipes give end of file.
///
///   pty::Session s({.args = {pty::ZarnPath(), "C:\\BBS"}, .env = env});
///   ASSERT_TRUE(s.WaitForText(" Area Number : "));
///   s.Type("7\r");
///   ASSERT_TRUE(s.WaitForExit());
///   EXPECT_EQ(s.Row(2), "...");
///   EXPECT_EQ(s.exit_code(), 0);
class Session {
 public:
  /// Starts the child. Setup failures (forkpty, pipes) abort the test
  /// process with a message: they are faults of the machine, not the program.
  explicit Session(const Launch& launch);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Waits until `text` appears: on one screen row, where blank cells at the
  /// end of the row match trailing spaces of `text` (terminal mode), or
  /// anywhere in the captured stdout (no-terminal mode). Fails with the
  /// screen, stdout and stderr in the message once the child has exited and
  /// all its output has been read without it. Use with ASSERT_TRUE.
  ::testing::AssertionResult WaitForText(std::string_view text);

  /// Waits until `done` holds, looking again whenever output arrives and
  /// every few milliseconds for states that output does not show (terminal
  /// settings, other processes, files). Fails, naming `what`, once the child
  /// has exited and all its output has been read while `done` still fails.
  ::testing::AssertionResult WaitUntil(const std::function<bool()>& done,
                                       std::string_view what);

  /// Sends bytes to the child's keyboard (the terminal, or the stdin pipe
  /// in no-terminal mode). Enter is "\r" on a terminal; in no-terminal mode
  /// lines end with "\n".
  void Type(std::string_view bytes);

  /// No-terminal mode: closes the child's stdin, which it then reads as the
  /// end of input. In terminal mode this does nothing.
  void CloseInput();

  /// Terminal mode: closes the pseudo-terminal's master, as when a terminal
  /// window is closed: the child's terminal hangs up. The screen stays as
  /// it was; nothing more can be typed or seen.
  void HangUp();

  /// Waits until the child has exited and all its output has been read: the
  /// terminal and both pipes have ended, whoever held them open.
  ::testing::AssertionResult WaitForExit();

  /// Reads whatever the child has written so far, without waiting. Tests
  /// rarely need this: the waits read for themselves.
  void Pump();

  bool exited() const { return exited_; }
  /// The exit status 0..255 once exited; 128+N when killed by signal N (as a
  /// shell shows it); -1 while running.
  int exit_code() const;

  /// Screen row `row` (1-based) as UTF-8, trailing blanks dropped. Empty in
  /// no-terminal mode.
  std::string Row(int row) const;
  /// All rows, top to bottom.
  std::vector<std::string> Rows() const;
  /// The 1-based cursor. While a wrap is pending at the last column the
  /// cursor is reported on column 80, as xterm does.
  Cursor cursor() const;
  /// The screen as numbered rows, plus cursor, for failure messages.
  std::string ScreenDump() const;

  /// Everything the child wrote to standard output / standard error so far.
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

  /// Terminal mode: the pseudo-terminal's settings just before the child
  /// started, and as they are now (read from its slave side). Compare with
  /// SameTerminalSettings.
  const termios& settings_before() const { return settings_before_; }
  termios SettingsNow() const;

  int rows() const { return rows_; }
  pid_t pid() const { return pid_; }

 private:
  static void OnOutput(const char* bytes, size_t len, void* user);
  void Reap(bool block);
  std::string Describe() const;
  bool OutputDone() const { return master_ < 0 || master_done_; }
  // The child has exited and nothing more can come from it or its heirs.
  bool Finished() const { return exited_ && out_fd_ < 0 && err_fd_ < 0 && OutputDone(); }
  // Sleeps until output arrives, an output ends or the child exits; with
  // `recheck`, also wakes after a few milliseconds.
  void AwaitActivity(bool recheck);
  ::testing::AssertionResult Await(const std::function<bool()>& done, bool recheck,
                                   const std::function<std::string()>& why_not);

  bool terminal_ = true;
  int rows_ = 25;
  pid_t pid_ = -1;
  int pidfd_ = -1;     // readable once the child has exited
  int master_ = -1;    // terminal mode: the pty master
  bool master_done_ = false;  // the master has reported the end of output
  int stdin_ = -1;     // no-terminal mode: write end of the child's stdin
  int out_fd_ = -1;    // read ends of the stdout and stderr pipes
  int err_fd_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string out_;
  std::string err_;
  std::string slave_name_;
  termios settings_before_{};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

/// Compares the fields of two terminal settings that a program may change
/// (modes, control characters, speeds); on a difference, names the field.
::testing::AssertionResult SameTerminalSettings(const termios& before,
                                                const termios& after);

/// Succeeds when `line` is exactly one failure line for `code`, as the
/// program writes it on standard output: "Runtime error " + three digits +
/// " at " + four upper-case hex digits + ":" + four more + "." + "\n".
/// (std::regex trips a false maybe-uninitialized warning of GCC 12 under
/// the sanitizer build.)
::testing::AssertionResult IsFailureLine(std::string_view line, int code);

/// The two editions of the program, for tests that hold for both.
struct Edition {
  const char* name;  // "zarn", "zarn10"
  std::string (*path)();
  const char* version;  // as the banner shows it
};
inline const Edition kZarn{"zarn", ZarnPath, "1.05"};
inline const Edition kZarn10{"zarn10", Zarn10Path, "1.0"};
inline const Edition kEditions[] = {kZarn, kZarn10};
void PrintTo(const Edition& edition, std::ostream* os);

/// Splits text into lines at "\n", dropping one "\r" before each "\n"; a
/// trailing text without a line end is the last line. For no-terminal output.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace pty

#endif  // ZARN_TESTS_PTY_HARNESS_H_
