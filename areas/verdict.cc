#include "areas/verdict.h"

#include <utility>

#include "areas/area_file.h"
#include "platform/search.h"

namespace zarn {
namespace {

// The system directory and its pattern; kNoAreaFiles when either had to be
// cut, since a name cut to fit is not the name given and finds nothing.
AreaVerdict SystemDirectory(std::string_view system_area, bool cut) {
  AreaVerdict v;
  bool path_cut = false, pattern_cut = false;
  v.system_path = SystemPathFrom(system_area, &path_cut);
  v.pattern = AreaFilePatternIn(v.system_path, &pattern_cut);
  if (cut || path_cut || pattern_cut) {
    v.verdict = Verdict::kNoAreaFiles;
    v.error = CutName("");
  }
  return v;
}

// The verdict of a search for any AreaFile that returned `status`.
void JudgeSearch(int status, IoError why, AreaVerdict* v) {
  if (SearchFailed(status)) {
    // The host could not look: nothing is known of the board.
    v->verdict = Verdict::kFailed;
    v->failed_step = AreaStep::kAreaFilesSearch;
    v->error = std::move(why);
  } else if (status != kSearchFound) {
    v->verdict = Verdict::kNoAreaFiles;
    v->error = std::move(why);
  }
}

// The AreaFile `v->area_file`, found, to the directory a jump enters.
void JudgeAreaFile(AreaVerdict* v) {
  LocatedArea a = LocateAreaFile(v->area_file);
  v->area_path = std::move(a.area_path);
  v->directory = std::move(a.directory);
  switch (a.fault) {
    case AreaFault::kNone:
      v->verdict = Verdict::kReady;
      break;
    case AreaFault::kNoDrive:
      v->verdict = Verdict::kNotHooked;
      break;
    case AreaFault::kNoDirectory:
      v->verdict = Verdict::kNoDirectory;
      break;
    case AreaFault::kUnreadable:
      v->verdict = Verdict::kFailed;
      v->failed_step = AreaStep::kAreaFile;
      v->error = std::move(a.error);
      break;
  }
}

// Looks for the chosen AreaFile once: true when it is there.
bool FindChosen(AreaVerdict* v, std::string_view typed, bool typed_cut) {
  v->area_text = AreaTextOf(typed);
  IoError why;
  bool found = FindAreaFile(v->system_path, typed_cut, v->area_text, &v->area_file, &why);
  if (!found) v->error = std::move(why);
  return found;
}

}  // namespace

std::string_view AreaTextOf(std::string_view typed) { return typed == "0" ? "" : typed; }

std::string_view ShownArea(std::string_view area_text) {
  return area_text.empty() ? "0" : area_text;
}

IoError CutName(std::string_view name) {
  return Named(IoFailure(IoStage::kNone, kSearchNoMoreFiles, "",
                         "the name is longer than 255 characters"),
               name);
}

AreaVerdict LookForAreaFiles(std::string_view system_area, bool cut, AreaFilesLook look) {
  AreaVerdict v = SystemDirectory(system_area, cut);
  if (v.verdict != Verdict::kReady) return v;
  IoError why;
  int status = look == AreaFilesLook::kWhole ? SearchFirst(v.pattern, &why)
                                             : SearchAny(v.pattern, &why);
  JudgeSearch(status, std::move(why), &v);
  return v;
}

AreaVerdict ResolveArea(const AreaVerdict& found, std::string_view typed, bool typed_cut) {
  AreaVerdict v = found;
  if (!FindChosen(&v, typed, typed_cut)) {
    v.verdict = Verdict::kAreaFileMissing;
    if (v.error.stage == IoStage::kSearch) {
      v.verdict = Verdict::kFailed;
      v.failed_step = AreaStep::kAreaFile;
    }
    return v;
  }
  JudgeAreaFile(&v);
  return v;
}

AreaVerdict ResolveGivenArea(std::string_view system_area, bool system_area_cut,
                             std::string_view typed, bool typed_cut) {
  AreaVerdict v = SystemDirectory(system_area, system_area_cut);
  if (v.verdict != Verdict::kReady) return v;
  if (FindChosen(&v, typed, typed_cut)) {
    JudgeAreaFile(&v);
    return v;
  }
  // Only whether there is any AreaFile counts now, so a jump costs the
  // same however much else the directory holds: the search stops at the
  // first.
  IoError missing = std::move(v.error);
  IoError why;
  int status = SearchAny(v.pattern, &why);
  JudgeSearch(status, std::move(why), &v);
  if (v.verdict != Verdict::kReady) return v;
  v.error = std::move(missing);
  bool search_failed = v.error.stage == IoStage::kSearch;
  v.verdict = search_failed ? Verdict::kFailed : Verdict::kAreaFileMissing;
  if (search_failed) v.failed_step = AreaStep::kAreaFile;
  return v;
}

}  // namespace zarn
