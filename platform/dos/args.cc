// The command line on DOS: the start-up code has split the command tail
// (runs of bytes above the space code, no quoting) and found the program's
// full path behind the environment block (DOS 3 and later; empty before).
#include "platform/args.h"

#include <vector>

#include "platform/text.h"

namespace zarn {
namespace {

std::vector<std::string> g_args;

}  // namespace

void SetArguments(int argc, char** argv) {
  g_args.clear();
  for (int i = 0; i < argc; ++i) g_args.emplace_back(argv[i]);
  if (g_args.empty()) g_args.emplace_back();
}

int ArgumentCount() { return static_cast<int>(g_args.size()) - 1; }

std::string Argument(int n) {
  if (n < 0 || n >= static_cast<int>(g_args.size())) return "";
  return std::string(Keep(g_args[n], kTextMax));
}

// A command tail holds at most 127 bytes: nothing is ever cut.
bool ArgumentWasCut(int) { return false; }

}  // namespace zarn
