// On DOS the run is the whole program: no options, no reason lines, and
// DOS itself keeps the drive and directory the run ends in.
#include "platform/args.h"
#include "platform/memory.h"
#include "run/edition.h"
#include "run/run.h"

int main(int argc, char** argv) {
  zarn::WatchForOutOfMemory(zarn::kZarn.program);
  return zarn::EndRun(zarn::RunToEnd(zarn::ArgumentsFrom(argc, argv), zarn::kZarn));
}
