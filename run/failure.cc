#include "run/failure.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/terminal.h"
#include "run/shell_record.h"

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

char32_t CodePoint(std::string_view text, std::size_t i, std::size_t len) {
  auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[k])); };
  if (len == 1) return at(i);
  char32_t cp = at(i) & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (at(i + k) & 0x3F);
  return cp;
}

// Characters that show nothing themselves but reorder, join or hide the
// text around them: a name holding one could make the line say something
// other than what it holds.
bool IsInvisibleFormat(char32_t cp) {
  return cp == 0x00AD || cp == 0x034F || cp == 0x061C || cp == 0x115F || cp == 0x1160 ||
         cp == 0x17B4 || cp == 0x17B5 || cp == 0x180E || (cp >= 0x180B && cp <= 0x180F) ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         cp == 0xFEFF || cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFFB) ||
         (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

}  // namespace

void AppendHex(std::string& out, std::string_view bytes) {
  for (unsigned char c : bytes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
  }
}

Op FileOp(FileRole role, IoStage stage) {
  bool area = role == FileRole::kAreaFile;
  switch (stage) {
    case IoStage::kRead:
      return area ? Op::kAreaFileRead : Op::kDescriptionRead;
    case IoStage::kClose:
      return area ? Op::kAreaFileClose : Op::kDescriptionClose;
    default:
      return area ? Op::kAreaFileOpen : Op::kDescriptionOpen;
  }
}

Op DirectoryOp(IoStage stage) {
  return stage == IoStage::kSelectDrive ? Op::kSelectDrive : Op::kChangeDirectory;
}

Failure FailureOf(Op op, std::string_view name, const IoError& error) {
  return {error.code, op, std::string(name), error.host_path, error.reason};
}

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
    if (len == 0 || c < 0x20 || c == 0x7F) {
      AppendHex(out, text.substr(i, 1));
      ++i;
      continue;
    }
    std::string_view character = text.substr(i, len);
    if (IsInvisibleFormat(CodePoint(text, i, len))) {
      AppendHex(out, character);
    } else {
      out.append(character);
    }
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

void SetProgramName(std::string_view name) { g_program = name; }
std::string_view ProgramName() { return g_program; }

void Explain(std::string_view line) {
  WriteAll(2, g_program + ": " + std::string(line) + "\n");
}

void FailIo(const Failure& f) {
  FlushScreen();
  WriteAll(1, FailureReport(f.code, f.op) + "\n");
  WriteAll(2, FailureDescription(g_program, f) + "\n");
  EndRun(f.code);
}

void FailIo(Op op, std::string_view name, const IoError& error) {
  FailIo(FailureOf(op, name, error));
}

void EndRun(int status) {
  FlushScreen();
  // Nothing below may wait with the terminal still in the run's mode.
  RestoreTerminal();
  std::exit(RecordForTheShell(status));
}

void EndAnswer(int status) { std::exit(status); }

void FailAnswer(Op op, std::string_view name, const IoError& error) {
  WriteAll(2, FailureDescription(g_program, FailureOf(op, name, error)) + "\n");
  EndAnswer(error.code);
}

void ReportAnswer(int status, std::string_view reason) {
  Explain(reason);
  EndAnswer(status);
}

}  // namespace zarn
