#include "tests/pty/board_fixture.h"

#include <stdlib.h>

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
  ExpectBoardUnchanged();
  before_ = SnapshotTree(board.root());
  return std::make_unique<Session>(launch);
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
  before_.reset();
}

std::unique_ptr<Session> BoardTest::Run(const std::string& program,
                                        const std::vector<std::string>& params) {
  return Run(LaunchFor(program, params));
}

std::filesystem::path BoardTest::CwdFilePath() {
  if (cwd_dir_.empty()) {
    std::string pattern = "/tmp/zarn-cwd-XXXXXX";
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
  ExpectBoardUnchanged();
  if (!cwd_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(cwd_dir_, ec);
  }
}

}  // namespace pty
