// Builds small bulletin-board trees in a temporary directory, from test code
// only, and checks afterwards that a run left them untouched.
#ifndef ZARN_TESTS_PTY_BOARD_H_
#define ZARN_TESTS_PTY_BOARD_H_

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace pty {

namespace fs = std::filesystem;

/// Size of the record at the start of an AreaFile, and where its AreaPath is.
inline constexpr std::size_t kAreaRecordSize = 212;
inline constexpr std::size_t kAreaPathOffset = 164;
inline constexpr std::size_t kAreaPathSize = 40;

/// The 40 bytes of an AreaPath field: `path` followed by `filler` bytes up to
/// 40. A `path` of 40 bytes or more is taken raw (cut at 40), so a test can
/// spell out every byte, zero bytes included: std::string("C:\\X\\\0Y", 7).
std::string AreaPathField(std::string_view path, char filler = ' ');

/// The bytes of an AreaFile of `size` bytes whose AreaPath field (offset 164)
/// holds `field` (made 40 bytes long by AreaPathField with zero filler when it
/// is shorter). The bytes around the field are not zero: they are junk full of
/// drive letters, colons and backslashes, so a reader that looks at the wrong
/// offset finds a plausible but wrong path. A `size` below 212 cuts the record
/// (a short-file case); above 212 adds more junk.
std::string AreaFileBytes(std::string_view field,
                          std::size_t size = kAreaRecordSize);

/// Whether a child that the harness starts with Launch::as_nobody may
/// access(2) `path` with `mode` (R_OK, X_OK, ...): when the tests run as
/// root, asked of the kernel by a child that has become nobody; otherwise the
/// child is the test's user, whom this process stands for.
bool NobodyMay(const fs::path& path, int mode);

/// A temporary board. Every path argument is relative to root(). All files
/// and directories written get the same fixed, old modification time, so any
/// rewrite shows in a snapshot. The whole tree is removed by the destructor
/// (write permissions are restored first).
class Board {
 public:
  Board();
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  /// The temporary directory; nothing of the program's world lies outside it.
  const fs::path& root() const { return root_; }
  /// root() / rel.
  fs::path Path(const fs::path& rel) const { return root_ / rel; }

  /// Maps DOS drive `letter` (either case) to root()/host_dir, creating the
  /// directory, and returns its host path. The default host_dir is the
  /// lower-case letter ("c" for C:).
  fs::path MapDrive(char letter, const fs::path& host_dir = {});

  /// Creates a directory (and its parents) and returns its host path.
  fs::path MakeDir(const fs::path& rel);
  /// Writes a file with exactly these bytes (parents created) and returns its
  /// host path.
  fs::path WriteFile(const fs::path& rel, std::string_view bytes);
  /// Writes an AreaFile: AreaFileBytes(AreaPathField(area_path, filler), size).
  fs::path WriteAreaFile(const fs::path& rel, std::string_view area_path,
                         char filler = ' ', std::size_t size = kAreaRecordSize);
  /// Writes `dir`/dir.bbs with these bytes.
  fs::path WriteDirBbs(const fs::path& dir, std::string_view content);

  /// ZARN_DRIVE_<L>=<host dir> for every drive mapped so far. Add TERM,
  /// ZARN_CWD_FILE and the like to the copy it returns.
  std::map<std::string, std::string> Env() const { return env_; }

 private:
  fs::path root_;
  std::map<std::string, std::string> env_;
};

/// What a tree holds: for each path below the root its kind, permission bits,
/// modification time (nanoseconds), size and, for files, content (for
/// symbolic links, the target; links are never followed).
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot SnapshotTree(const fs::path& root);

/// Succeeds when `root` still holds exactly what `before` recorded; otherwise
/// names every path added, removed or changed.
::testing::AssertionResult TreeUnchanged(const TreeSnapshot& before,
                                         const fs::path& root);

}  // namespace pty

#endif  // ZARN_TESTS_PTY_BOARD_H_
