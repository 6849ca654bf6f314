/*
 * Turns a failed operation into the Outcome that ends the run. FileOp and DirectoryOp choose an Op
 * from the stage at which a service failed, FailureOf joins it with the details of the error, and
 * FailedRun makes the report line and status from that. ConsoleEnd sorts the ways the console can
 * stop and hands exhausted memory to OutOfMemoryEnd.
 */
#include "run/failure.h"

#include "platform/memory.h"
#include "run/outcome.h"

namespace zarn {
namespace {

struct OpInfo {
  Op op;
  std::string_view location;
};

// Info searches by op, so the order of rows is free except for the first, which also stands in for
// an Op that has no row.
constexpr OpInfo kOps[] = {
    {Op::kConsoleWrite, "0001:0001"},
    {Op::kKeyboardRead, "0001:0002"},
    {Op::kAreaFileOpen, "0002:0001"},
    {Op::kAreaFileRead, "0002:0002"},
    {Op::kAreaFileClose, "0002:0003"},
    {Op::kAreaFileSearch, "0002:0004"},
    {Op::kDescriptionOpen, "0003:0001"},
    {Op::kDescriptionRead, "0003:0002"},
    {Op::kDescriptionClose, "0003:0003"},
    {Op::kDescriptionSearch, "0003:0004"},
    {Op::kSelectDrive, "0004:0001"},
    {Op::kChangeDirectory, "0004:0002"},
    {Op::kAreaDirectory, "0004:0003"},
};

const OpInfo& Info(Op op) {
  for (const OpInfo& info : kOps) {
    if (info.op == op) return info;
  }
  return kOps[0];
}

// `code` in three digits at least, as the report has always shown it.
std::string ThreeDigits(int code) {
  // 2 becomes "002", while 100 already has three digits and stays as it is.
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
    // A stage without a case of its own counts as a failed open.
    default:
      return area ? Op::kAreaFileOpen : Op::kDescriptionOpen;
  }
}

Op DirectoryOp(IoStage stage) {
  return stage == IoStage::kSelectDrive ? Op::kSelectDrive : Op::kChangeDirectory;
}

// The name is copied, so the Failure can outlive the view passed in.
Failure FailureOf(Op op, std::string_view name, const IoError& error) {
  return {error.code, op, std::string(name), error.host_path, error.reason};
}

std::string_view FailureLocation(Op op) { return Info(op).location; }

std::string FailureReport(int code, Op op) {
  return "Runtime error " + ThreeDigits(code) + " at " + std::string(FailureLocation(op)) + ".";
}

Outcome FailedRun(const Failure& f) {
  Outcome o;
  o.status = f.code;
  o.output = FailureReport(f.code, f.op) + "\n";
  o.failure = f;
  o.dialogue = true;
  return o;
}

Outcome ConsoleEnd(const IoError& status) {
  switch (status.stage) {
    case IoStage::kRead:
      return FailedRun(FailureOf(Op::kKeyboardRead, "", status));
    case IoStage::kWrite:
      return FailedRun(FailureOf(Op::kConsoleWrite, "", status));
    case IoStage::kOutOfMemory:
      return OutOfMemoryEnd();
    // Other stages give no report line; console_end keeps the stage so that the run's end can tell
    // them apart.
    default: {
      Outcome o;
      o.status = status.code;
      o.dialogue = true;
      o.console_end = status.stage;
      return o;
    }
  }
}

Outcome OutOfMemoryEnd() {
  Outcome o;
  o.status = kStatusOutOfMemory;
  o.output = std::string(kOutOfMemoryReport) + "\n";
  o.dialogue = true;
  o.console_end = IoStage::kOutOfMemory;
  return o;
}

}  // namespace zarn
