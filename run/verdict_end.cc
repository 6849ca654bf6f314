#include "run/verdict_end.h"

namespace zarn {

VerdictEnd EndOf(const AreaVerdict& v) {
  switch (v.verdict) {
    case Verdict::kReady:
      return {};
    case Verdict::kNoAreaFiles:
      return {kStatusNoAreaFile, Report::kNoAreaFiles, std::nullopt};
    case Verdict::kAreaFileMissing:
      return {kStatusNoAreaFile, Report::kAreaFileMissing, std::nullopt};
    case Verdict::kNotHooked:
      return {kStatusNotHooked, Report::kNotHooked, std::nullopt};
    case Verdict::kNoDirectory: {
      // "C:" or "C:FILES" and filler: no directory to go to. Going nowhere
      // while saying nothing would pass for a jump.
      Failure f = FailureOf(Op::kAreaDirectory, v.area_path,
                            IoFailure(IoStage::kChangeDirectory, 3, "",
                                      "the area path holds no backslash"));
      return {f.code, Report::kNone, f};
    }
    case Verdict::kFailed: {
      Failure f = v.failed_step == AreaStep::kAreaFilesSearch
                      ? FailureOf(Op::kAreaFileSearch, v.pattern, v.error)
                      : FailureOf(FileOp(FileRole::kAreaFile, v.error.stage), v.area_file, v.error);
      return {f.code, Report::kNone, f};
    }
  }
  return {};
}

}  // namespace zarn
