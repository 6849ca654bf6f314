#include "platform/args.h"

#include <unistd.h>

#include <climits>

namespace zarn {

Arguments ArgumentsFrom(int argc, char** argv) {
  Arguments args;
  if (argc > 0 && argv[0] != nullptr) args.program = argv[0];
  for (int i = 1; i < argc; ++i) args.words.emplace_back(argv[i]);
  return args;
}

// Asked only by the usage text, so a jump makes no call for it.
std::string ProgramPath(const Arguments& args) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, n);
  return args.program;
}

}  // namespace zarn
