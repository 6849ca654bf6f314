// A gtest fixture that joins a Board and the harness: every test gets a fresh
// board, runs zarn or zarn10 against it, and fails if any run changed it.
#ifndef ZARN_TESTS_PTY_BOARD_FIXTURE_H_
#define ZARN_TESTS_PTY_BOARD_FIXTURE_H_

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/board.h"
#include "tests/pty/harness.h"

namespace pty {

/// The exit statuses of the reports, in one place: the usage text, an
/// AreaPath without a drive ("Don't think you've got File Area nn hooked
/// up"), no AreaFiles in the system directory, none for the chosen area.
inline constexpr int kUsageStatus = 64;
inline constexpr int kNotHookedStatus = 65;
inline constexpr int kNoAreaFilesStatus = 66;
inline constexpr int kAreaFileMissingStatus = 66;

/// Derive a test suite from this (TEST_F or TEST_P through a subclass).
class BoardTest : public ::testing::Test {
 protected:
  /// A launch of `program` (ZarnPath() or Zarn10Path()) with these
  /// parameters, the board's drive variables, and the board's root as working
  /// directory. Adjust the fields before Start.
  Launch LaunchFor(const std::string& program,
                   const std::vector<std::string>& params) const;

  /// Records the board as it is now, then starts the run. The board must
  /// still be as recorded when the next Start comes or the test ends; a test
  /// that changes the board between two Start-ed runs calls
  /// ExpectBoardUnchanged() first.
  /// A launch as nobody runs each program among its arguments (the program
  /// itself, or one that a wrapper such as /bin/sh -c execs) that nobody may
  /// not execute from a copy in a directory under /tmp that everyone may
  /// search: a clone or build tree under a directory that others cannot
  /// enter (made by mktemp -d, a home of mode 0700 or 0750) would otherwise
  /// leave the child at exec's 127.
  std::unique_ptr<Session> Start(const Launch& launch);

  /// Start, wait for the exit (a timeout fails the test), then check that
  /// the run left the board as it was.
  std::unique_ptr<Session> Run(const Launch& launch);
  /// Run(LaunchFor(program, params)).
  std::unique_ptr<Session> Run(const std::string& program,
                               const std::vector<std::string>& params);

  /// A file outside the board for ZARN_CWD_FILE (its directory is created
  /// on first use and removed after the test; the file itself is not made).
  std::filesystem::path CwdFilePath();
  /// The content of CwdFilePath(), or nullopt when the run did not write it.
  std::optional<std::string> ReadCwdFile();

  /// Fails the test if the board differs from the record of the last Start
  /// (content, mode, mtime, entries added or removed), and forgets that record.
  void ExpectBoardUnchanged();

  void TearDown() override;

  Board board;

 private:
  /// `launch` with each program among its arguments that nobody may not
  /// execute replaced by a copy that nobody may (see Start).
  Launch ReachableByNobody(Launch launch);

  std::optional<TreeSnapshot> before_;
  std::filesystem::path cwd_dir_;
  std::filesystem::path nobody_dir_;  // the copies for nobody, removed after the test
  std::map<std::string, std::string> nobody_copies_;  // program -> its copy
};

}  // namespace pty

#endif  // ZARN_TESTS_PTY_BOARD_FIXTURE_H_
