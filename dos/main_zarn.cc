// On DOS the run is the whole program: no options, no reason lines, and
// DOS itself keeps the drive and directory the run ends in.
//
// Since DOS 5 a program answers /? with how to use it; /? as the system
// area names no directory a sysop would mean, so it asks for the usage
// (as a later parameter it is the area typed, and reported as such).
#include "platform/args.h"
#include "platform/memory.h"
#include "run/edition.h"
#include "run/run.h"

int main(int argc, char** argv) {
  zarn::WatchForOutOfMemory(zarn::kZarn.program);
  const zarn::Arguments args = zarn::ArgumentsFrom(argc, argv);
  const zarn::Parameters parameters(args);
  const bool usage_asked = parameters.Count() >= 1 && parameters.At(1) == "/?";
  return zarn::EndRun(usage_asked ? zarn::RunToUsage(args, zarn::kZarn)
                                  : zarn::RunToEnd(args, zarn::kZarn));
}
