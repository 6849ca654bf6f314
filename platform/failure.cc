#include "platform/failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/drives.h"
#include "platform/terminal.h"

namespace zarn {
namespace {

struct OpInfo {
  Op op;
  std::string_view location;
  std::string_view words;
};

constexpr OpInfo kOps[] = {
    {Op::kConsoleWrite, "0001:0001", "writing to the screen"},
    {Op::kKeyboardRead, "0001:0002", "reading the keyboard"},
    {Op::kAreaFileOpen, "0002:0001", "opening the area file"},
    {Op::kAreaFileRead, "0002:0002", "reading the area file"},
    {Op::kAreaFileClose, "0002:0003", "closing the area file"},
    {Op::kDescriptionOpen, "0003:0001", "opening the description file"},
    {Op::kDescriptionRead, "0003:0002", "reading the description file"},
    {Op::kDescriptionClose, "0003:0003", "closing the description file"},
    {Op::kSelectDrive, "0004:0001", "selecting the drive of"},
    {Op::kChangeDirectory, "0004:0002", "changing directory to"},
    {Op::kAreaDirectory, "0004:0003", "finding the directory in the area path"},
};

const OpInfo& Info(Op op) {
  for (const OpInfo& info : kOps) {
    if (info.op == op) return info;
  }
  return kOps[0];
}

std::string g_program = "zarn";

// The length of the well-formed UTF-8 character at text[i], or 0: no
// overlong form, no surrogate, nothing past U+10FFFF, and no C1 control,
// which some terminals obey as they obey ESC.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = at(i);
  std::size_t len = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
  if (len == 0 || i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  }
  unsigned char d = len > 1 ? at(i + 1) : 0;
  if ((c == 0xC2 && d < 0xA0) || (c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) ||
      (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) {
    return 0;
  }
  return len;
}

// Where the user is left, for the shell integration to follow. A lost jump
// must never look like success, hence the status it may change.
int RecordCurrentDirectory(int status) {
  const char* file = std::getenv("ZARN_CWD_FILE");
  if (file == nullptr || *file == '\0') return status;
  std::string dir = CurrentHostDirectory();
  int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && WriteAll(fd, dir);
  int err = errno;
  if (fd >= 0 && close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) return status;
  std::string line = g_program + ": could not record the new directory in ZARN_CWD_FILE (" +
                     EscapeForLog(file) + "): " + std::strerror(err) + "\n";
  WriteAll(2, line);
  return status == 0 ? 101 : status;
}

}  // namespace

std::string_view FailureLocation(Op op) { return Info(op).location; }

std::string FailureReport(int code, Op op) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Runtime error %03d at %.9s.", code,
                FailureLocation(op).data());
  return buf;
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = Utf8Length(text, i);
    bool valid = len > 0 && !(c < 0x20 || c == 0x7F);
    if (!valid) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
      ++i;
      continue;
    }
    out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

std::string FailureDescription(std::string_view program, const Failure& f) {
  std::string line(program);
  line += ": ";
  line += Info(f.op).words;
  if (!f.name.empty()) line += " \"" + EscapeForLog(f.name) + "\"";
  if (!f.host_path.empty()) line += " (" + EscapeForLog(f.host_path) + ")";
  line += " failed: " + EscapeForLog(f.reason);
  return line;
}

int DosCode(int err, int otherwise) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return 5;
    default:
      return otherwise;
  }
}

void SetProgramName(std::string_view name) { g_program = name; }

void FailIo(const Failure& f) {
  FlushScreen();
  WriteAll(1, FailureReport(f.code, f.op) + "\n");
  WriteAll(2, FailureDescription(g_program, f) + "\n");
  int status = RecordCurrentDirectory(f.code);
  RestoreTerminal();
  std::exit(status);
}

void EndRun(int status) {
  FlushScreen();
  status = RecordCurrentDirectory(status);
  RestoreTerminal();
  std::exit(status);
}

}  // namespace zarn
