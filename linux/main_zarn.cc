/*
 * Sets the out-of-memory watch before the arguments are read, then runs.
 */
#include "linux/face.h"
#include "platform/args.h"
#include "platform/memory.h"
#include "run/edition.h"

int main(int argc, char** argv) {
  zarn::WatchForOutOfMemory(zarn::kZarn.program);
  return zarn::RunOnLinux(zarn::ArgumentsFrom(argc, argv), zarn::kZarn);
}
