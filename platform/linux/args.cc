#include "platform/args.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "platform/text.h"

namespace zarn {
namespace {

std::vector<std::string> g_args;
const char* g_argv0 = nullptr;
bool g_own_path_known = false;

std::string OwnPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, n);
  return argv0 != nullptr ? argv0 : "";
}

}  // namespace

void SetArguments(int argc, char** argv) {
  g_args.clear();
  g_args.emplace_back();  // found only if asked for: only the usage text shows it
  g_argv0 = argc > 0 ? argv[0] : nullptr;
  g_own_path_known = false;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '\0') g_args.emplace_back(argv[i]);
  }
}

int ArgumentCount() { return static_cast<int>(g_args.size()) - 1; }

std::string Argument(int n) {
  if (n < 0 || n >= static_cast<int>(g_args.size())) return "";
  if (n == 0 && !g_own_path_known) {
    g_args[0] = OwnPath(g_argv0);
    g_own_path_known = true;
  }
  return std::string(Keep(g_args[n], kTextMax));
}

bool ArgumentWasCut(int n) {
  return n >= 0 && n < static_cast<int>(g_args.size()) && g_args[n].size() > kTextMax;
}

}  // namespace zarn
