#include "tests/pty/board.h"

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace pty {
namespace {

// All files of a board carry this modification time (1995-03-01 00:00:00
// UTC): anything the run rewrites gets "now" and shows in a snapshot even on
// a file system with coarse timestamps.
constexpr time_t kBoardTime = 794016000;

void SetBoardTime(const fs::path& path) {
  timespec times[2] = {{kBoardTime, 0}, {kBoardTime, 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::system_error(errno, std::generic_category(), path.string());
}

// Leaves the directories below `root` as the board wrote them: creating an
// entry bumps its parent's mtime.
void SetTimesUpTo(const fs::path& root, fs::path path) {
  while (true) {
    SetBoardTime(path);
    if (path == root || !path.has_parent_path()) return;
    path = path.parent_path();
    if (path.string().size() < root.string().size()) return;
  }
}

// Junk for the bytes around the AreaPath field: paths that look hooked, so
// that a reader at the wrong offset still finds a drive and backslashes.
std::string Junk(std::size_t n) {
  static constexpr std::string_view kPattern = "Q:\\WRONG\\OFFSET\\";
  std::string junk;
  while (junk.size() < n) junk += kPattern;
  junk.resize(n);
  return junk;
}

std::string Octal(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04o", v);
  return buf;
}

}  // namespace

std::string AreaPathField(std::string_view path, char filler) {
  std::string field(path.substr(0, kAreaPathSize));
  field.resize(kAreaPathSize, filler);
  return field;
}

std::string AreaFileBytes(std::string_view field, std::size_t size) {
  std::string bytes = Junk(kAreaPathOffset);
  bytes += AreaPathField(field, '\0');
  bytes += Junk(std::max(size, kAreaRecordSize) - bytes.size());
  bytes.resize(size);
  return bytes;
}

bool NobodyMay(const fs::path& path, int mode) {
  if (geteuid() != 0) return access(path.c_str(), mode) == 0;
  constexpr uid_t kNobody = 65534;  // as the harness runs a child as nobody
  pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(access(path.c_str(), mode) == 0 ? 0 : 1);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Board::Board() {
  // A TMPDIR inside a home that others cannot enter would hide the board
  // from a child run as nobody: then the board goes to /tmp.
  const char* tmp = getenv("TMPDIR");
  std::string base = tmp && *tmp && NobodyMay(tmp, X_OK) ? tmp : "/tmp";
  std::string pattern = base + "/zarn-board-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  // The program sees host paths through realpath-like resolution; keep the
  // root free of symlinks so expected paths compare equal.
  root_ = fs::canonical(pattern);
  // Readable by all, so that a child run as nobody can reach the board.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
}

Board::~Board() {
  std::error_code ec;
  // Tests may have taken write or search permission away.
  for (auto it = fs::recursive_directory_iterator(
           root_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

fs::path Board::MapDrive(char letter, const fs::path& host_dir) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  fs::path rel = host_dir.empty()
                     ? fs::path(std::string(1, static_cast<char>(std::tolower(upper))))
                     : host_dir;
  fs::path dir = MakeDir(rel);
  env_[std::string("ZARN_DRIVE_") + upper] = dir.string();
  return dir;
}

fs::path Board::MakeDir(const fs::path& rel) {
  fs::path dir = Path(rel);
  fs::create_directories(dir);
  SetTimesUpTo(root_, dir);
  return dir;
}

fs::path Board::WriteFile(const fs::path& rel, std::string_view bytes) {
  fs::path file = Path(rel);
  fs::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
  SetTimesUpTo(root_, file);
  return file;
}

fs::path Board::WriteAreaFile(const fs::path& rel, std::string_view area_path,
                              char filler, std::size_t size) {
  return WriteFile(rel, AreaFileBytes(AreaPathField(area_path, filler), size));
}

fs::path Board::WriteDirBbs(const fs::path& dir, std::string_view content) {
  return WriteFile(dir / "dir.bbs", content);
}

TreeSnapshot SnapshotTree(const fs::path& root) {
  TreeSnapshot snap;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(
           root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    struct stat st;
    if (lstat(it->path().c_str(), &st) != 0) continue;
    std::ostringstream desc;
    const char* kind = S_ISDIR(st.st_mode)    ? "dir"
                       : S_ISREG(st.st_mode)  ? "file"
                       : S_ISLNK(st.st_mode)  ? "link"
                       : S_ISFIFO(st.st_mode) ? "fifo"
                                              : "other";
    desc << kind << " mode " << Octal(st.st_mode & 07777) << " mtime "
         << st.st_mtim.tv_sec << "." << st.st_mtim.tv_nsec << " size "
         << st.st_size;
    if (S_ISLNK(st.st_mode)) {
      std::error_code link_ec;
      desc << " to " << fs::read_symlink(it->path(), link_ec).string();
    }
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      desc << " content " << std::hash<std::string>{}(content.str());
    }
    snap[it->path().lexically_relative(root).string()] = desc.str();
  }
  return snap;
}

::testing::AssertionResult TreeUnchanged(const TreeSnapshot& before,
                                         const fs::path& root) {
  TreeSnapshot after = SnapshotTree(root);
  std::ostringstream diff;
  for (const auto& [path, desc] : before) {
    auto it = after.find(path);
    if (it == after.end())
      diff << "  removed: " << path << "\n";
    else if (it->second != desc)
      diff << "  changed: " << path << "\n    was " << desc << "\n    now "
           << it->second << "\n";
  }
  for (const auto& [path, desc] : after)
    if (!before.contains(path)) diff << "  added: " << path << " (" << desc << ")\n";
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the board under " << root.string()
                                       << " was changed:\n"
                                       << diff.str();
}

}  // namespace pty
