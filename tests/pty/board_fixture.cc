/*
 * Brackets each run of a program with a snapshot of the board and a later comparison. Start stores
 * the snapshot in before_; ExpectBoardUnchanged compares and empties it, called by Run after the
 * exit, by the next Start and by TearDown. For a launch as nobody, Start first passes the
 * arguments through ReachableByNobody. The two temporary directories are made on first need and
 * last until TearDown.
 */
#include "tests/pty/board_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace pty {

Launch BoardTest::LaunchFor(const std::string& program,
                            const std::vector<std::string>& params) const {
  Launch launch;
  launch.args.push_back(program);
  launch.args.insert(launch.args.end(), params.begin(), params.end());
  launch.env = board.Env();
  launch.cwd = board.root().string();
  return launch;
}

std::unique_ptr<Session> BoardTest::Start(const Launch& launch) {
  // Must precede the new snapshot, or a change made by the previous run would become part of the
  // baseline.
  ExpectBoardUnchanged();
  before_ = SnapshotTree(board.root());
  return std::make_unique<Session>(launch.as_nobody ? ReachableByNobody(launch) : launch);
}

Launch BoardTest::ReachableByNobody(Launch launch) {
  namespace fs = std::filesystem;
  for (std::string& arg : launch.args) {
    if (!arg.starts_with('/')) continue;
    std::error_code ec;
    fs::file_status st = fs::status(arg, ec);
    // Leaves data files, directories and missing paths alone, as well as programs nobody can
    // already run.
    if (ec || !fs::is_regular_file(st) ||
        (st.permissions() & fs::perms::owner_exec) == fs::perms::none || NobodyMay(arg, X_OK)) {
      continue;
    }
    // A new entry already counts in size() below, so the first program's copy goes to directory 1,
    // the second's to 2; a later launch of the same path reuses its copy.
    auto [copy, fresh] = nobody_copies_.try_emplace(arg);
    if (fresh) {
      if (nobody_dir_.empty()) {
        std::string pattern = "/tmp/zarn-programs-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
          throw std::system_error(errno, std::generic_category(), "mkdtemp");
        nobody_dir_ = pattern;
        // mkdtemp creates the directory with mode 0700, which would shut nobody out.
        fs::permissions(nobody_dir_, fs::perms(0755));
      }
      // A directory of its own for each keeps the program's name, which it
      // shows in its usage text and reasons.
      fs::path dir = nobody_dir_ / std::to_string(nobody_copies_.size());
      fs::create_directory(dir);
      fs::permissions(dir, fs::perms(0755));
      fs::path file = dir / fs::path(arg).filename();
      fs::copy_file(arg, file);
      fs::permissions(file, fs::perms(0755));
      copy->second = file.string();
      EXPECT_TRUE(NobodyMay(file, X_OK)) << "nobody cannot run " << file << " either";
    }
    arg = copy->second;
  }
  return launch;
}

std::unique_ptr<Session> BoardTest::Run(const Launch& launch) {
  auto session = Start(launch);
  EXPECT_TRUE(session->WaitForExit());
  ExpectBoardUnchanged();
  return session;
}

void BoardTest::ExpectBoardUnchanged() {
  if (before_) {
    EXPECT_TRUE(TreeUnchanged(*before_, board.root()));
  }
  // Forgotten even after a mismatch, so one change is not reported again by TearDown.
  before_.reset();
}

std::unique_ptr<Session> BoardTest::Run(const std::string& program,
                                        const std::vector<std::string>& params) {
  return Run(LaunchFor(program, params));
}

std::filesystem::path BoardTest::CwdFilePath() {
  if (cwd_dir_.empty()) {
    std::string pattern = "/tmp/zarn-cwd-XXXXXX";
    // mkdtemp overwrites the X's in place, hence the writable string.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "mkdtemp");
    cwd_dir_ = pattern;
    // Writable by a child run as nobody, too.
    std::filesystem::permissions(cwd_dir_, std::filesystem::perms::all);
  }
  return cwd_dir_ / "cwd";
}

std::optional<std::string> BoardTest::ReadCwdFile() {
  std::ifstream in(CwdFilePath(), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void BoardTest::TearDown() {
  // The board member is destroyed only after TearDown, so its tree still exists here.
  ExpectBoardUnchanged();
  std::error_code ec;
  if (!cwd_dir_.empty()) std::filesystem::remove_all(cwd_dir_, ec);
  if (!nobody_dir_.empty()) std::filesystem::remove_all(nobody_dir_, ec);
}

}  // namespace pty
