#include "linux/face.h"
#include "platform/args.h"
#include "run/edition.h"

int main(int argc, char** argv) {
  return zarn::RunOnLinux(zarn::ArgumentsFrom(argc, argv), zarn::kZarn);
}
