#include "platform/args.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "platform/text.h"

namespace zarn {
namespace {

std::vector<std::string> g_args;

std::string OwnPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, n);
  return argv0 != nullptr ? argv0 : "";
}

}  // namespace

void SetArguments(int argc, char** argv) {
  g_args.clear();
  g_args.push_back(OwnPath(argc > 0 ? argv[0] : nullptr));
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '\0') g_args.emplace_back(argv[i]);
  }
}

int ArgumentCount() { return static_cast<int>(g_args.size()) - 1; }

std::string Argument(int n) {
  if (n < 0 || n >= static_cast<int>(g_args.size())) return "";
  return std::string(Keep(g_args[n], kTextMax));
}

bool ArgumentWasCut(int n) {
  return n >= 0 && n < static_cast<int>(g_args.size()) && g_args[n].size() > kTextMax;
}

}  // namespace zarn
