#include "run/failure.h"

#include "platform/escape.h"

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
    {Op::kAreaFileSearch, "0002:0004", "searching the system directory for"},
    {Op::kDescriptionOpen, "0003:0001", "opening the description file"},
    {Op::kDescriptionRead, "0003:0002", "reading the description file"},
    {Op::kDescriptionClose, "0003:0003", "closing the description file"},
    {Op::kDescriptionSearch, "0003:0004", "searching the area directory for"},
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

// `code` in three digits at least, as the report has always shown it.
std::string ThreeDigits(int code) {
  std::string digits = std::to_string(code);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

}  // namespace

Op FileOp(FileRole role, IoStage stage) {
  bool area = role == FileRole::kAreaFile;
  switch (stage) {
    case IoStage::kRead:
      return area ? Op::kAreaFileRead : Op::kDescriptionRead;
    case IoStage::kClose:
      return area ? Op::kAreaFileClose : Op::kDescriptionClose;
    case IoStage::kSearch:
      return area ? Op::kAreaFileSearch : Op::kDescriptionSearch;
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
  return "Runtime error " + ThreeDigits(code) + " at " + std::string(FailureLocation(op)) + ".";
}

std::string FailureDescription(std::string_view program, const Failure& f) {
  std::string line(Info(f.op).words);
  if (!f.name.empty()) line += " \"" + EscapeForLog(f.name) + "\"";
  if (!f.host_path.empty()) line += " (" + EscapeForLog(f.host_path) + ")";
  line += " failed: " + EscapeForLog(f.reason);
  return ReasonLine(program, line);
}

std::string ReasonLine(std::string_view program, std::string_view line) {
  std::string out(program);
  out += ": ";
  out += line;
  return out;
}

Outcome FailedRun(std::string_view program, const Failure& f) {
  Outcome o;
  o.status = f.code;
  o.output = FailureReport(f.code, f.op) + "\n";
  o.reason = FailureDescription(program, f);
  o.dialogue = true;
  return o;
}

Outcome ConsoleEnd(std::string_view program, const IoError& status) {
  switch (status.stage) {
    case IoStage::kRead:
      return FailedRun(program, FailureOf(Op::kKeyboardRead, "", status));
    case IoStage::kWrite:
      return FailedRun(program, FailureOf(Op::kConsoleWrite, "", status));
    default: {
      Outcome o;
      o.status = status.code;
      o.dialogue = true;
      o.console_end = status.stage;
      return o;
    }
  }
}

Outcome FailedAnswer(std::string_view program, const Failure& f) {
  Outcome o;
  o.status = f.code;
  o.reason = FailureDescription(program, f);
  return o;
}

Outcome ReportedAnswer(std::string_view program, int status, std::string_view reason) {
  Outcome o;
  o.status = status;
  o.reason = ReasonLine(program, reason);
  return o;
}

}  // namespace zarn
