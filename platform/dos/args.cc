// The command line on DOS: the start-up code has split the command tail
// (runs of bytes above the space code, no quoting) and found the program's
// full path behind the environment block (DOS 3 and later; empty before).
// A command tail holds at most 127 bytes, so no parameter is ever cut.
#include "platform/args.h"

namespace zarn {

Arguments ArgumentsFrom(int argc, char** argv) {
  Arguments args;
  if (argc > 0) args.program = argv[0];
  for (int i = 1; i < argc; ++i) args.words.emplace_back(argv[i]);
  return args;
}

std::string ProgramPath(const Arguments& args) { return args.program; }

}  // namespace zarn
