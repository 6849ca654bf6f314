/*
 * Decides from the first argument whether the run answers an option or goes on to the dialogue,
 * and words the --version and --help texts. ParseOptions looks the argument up in kOptions, checks
 * the number of operands and copies them into Options. Mistakes in the call come back through
 * UsageError as a mode with its message, so nothing is printed and the run isn't ended here.
 */
#include "run/options.h"

#include "platform/escape.h"

namespace zarn {
namespace {

struct OptionInfo {
  std::string_view name;
  Mode mode;
  std::size_t operands;
  std::string_view needs;  // the operands, as the usage error names them
};

// Two rows share kHelp so that both spellings lead to one mode. The operand count is exact, and
// the words in needs must agree with it, since the usage errors quote them.
constexpr OptionInfo kOptions[] = {
    {"--help", Mode::kHelp, 0, ""},
    {"-h", Mode::kHelp, 0, ""},
    {"--version", Mode::kVersion, 0, ""},
    {"--path", Mode::kPath, 2, "SYSTEM_AREA AREA"},
    {"--list", Mode::kList, 1, "SYSTEM_AREA"},
    {"--check", Mode::kCheck, 1, "SYSTEM_AREA"},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Starts from a fresh Options, so operands gathered before the mistake was found are not returned.
Options UsageError(std::string error) {
  Options o;
  o.mode = Mode::kUsageError;
  o.error = std::move(error);
  return o;
}

}  // namespace

Options ParseOptions(const std::vector<std::string_view>& args) {
  Options o;
  if (args.empty()) return o;
  std::string_view first = args[0];
  if (first == "--") {
    // The mode stays kDialogue; the marker tells the caller that the first argument is not a
    // parameter.
    o.end_marker = true;
    return o;
  }
  // A dash makes an option when a second dash or an ASCII letter follows it: "-x" does, while "-"
  // and "-5" go to the dialogue as ordinary arguments.
  bool option = first.starts_with("--") || (first.size() >= 2 && first[0] == '-' && IsLetter(first[1]));
  if (!option) return o;
  for (const OptionInfo& info : kOptions) {
    if (first != info.name) continue;
    std::string name(info.name);
    // The option itself is not counted, so "--path A" gives 1 against 2 and is refused. The
    // subtraction can't wrap, as an empty list has already returned.
    if (args.size() - 1 < info.operands) {
      return UsageError(name + " needs " + std::string(info.needs));
    }
    if (args.size() - 1 > info.operands) {
      return UsageError(info.operands == 0
                            ? name + " takes no parameters"
                            : name + " takes only " + std::string(info.needs));
    }
    // Operands are copied into strings, so Options doesn't depend on the argument views staying
    // valid.
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i].empty()) return UsageError(name + ": an empty parameter names nothing");
      o.operands.emplace_back(args[i]);
    }
    o.mode = info.mode;
    return o;
  }
  // Reached when an argument looks like an option but matches no row; it is escaped because it is
  // repeated in the message.
  return UsageError("unknown option '" + EscapeForLog(first) + "'");
}

std::string VersionLine(const Edition& edition) {
  return std::string(edition.program) + " " + std::string(edition.version) + "\n";
}

std::string HelpText(const Edition& edition) {
  std::string p(edition.program);
  // Chosen by program name: kZarn gets kZarn10 as its sibling, and another edition gets kZarn.
  const Edition& sibling = edition.program == kZarn.program ? kZarn10 : kZarn;
  std::string other = std::string(sibling.program) + ", version " + std::string(sibling.version) +
                      (sibling.catalogue == CatalogueStyle::kByNumber
                           ? ", lists the areas by number."
                           : ", lists them in the order they are found.");
  return p + " " + std::string(edition.version) +
         " - change to a file area of a DOS bulletin board\n"
         "\n"
         "Usage:\n"
         "  " + p + " SYSTEM_AREA [AREA]      jump to AREA; without it, ask (Enter lists the areas)\n"
         "  " + p + " --path SYSTEM_AREA AREA print the host directory of AREA, jump not\n"
         "  " + p + " --list SYSTEM_AREA      print every area: area, area path, host directory,\n"
         "                                 description, separated by tabs\n"
         "  " + p + " --check SYSTEM_AREA     check a board moved from DOS; status 1 if it\n"
         "                                 found problems\n"
         "  " + p + " --help, -h              this help\n"
         "  " + p + " --version               the version\n"
         "  " + p + " -- SYSTEM_AREA [AREA]   no options after --\n"
         "\n"
         "SYSTEM_AREA is the directory of the SYSTEM*.BBS files: a DOS path such as\n"
         "'C:\\BBS' on a mapped drive, or a host path. AREA is an area number as the\n"
         "file name spells it; 0 is SYSTEM.BBS. Only the first argument can be an option.\n"
         "This edition " +
         (edition.catalogue == CatalogueStyle::kSearchOrder
              ? std::string("lists the areas in the order they are found; ")
              : std::string("lists the areas by number; ")) +
         other + "\n"
         "\n"
         "Environment:\n"
         "  ZARN_DRIVE_<L>   the host directory of DOS drive L: (A to Z),\n"
         "                   e.g. ZARN_DRIVE_C=/srv/bbs/c\n"
         "  ZARN_CWD_FILE    where a jump writes the directory it ended in, for the\n"
         "                   shell functions in /usr/share/zarn/zarn.sh and zarn.fish\n"
         "\n"
         "Exit status: 0 done; 64 usage; 65 area without a drive; 66 no such area file;\n"
         "2, 3, 5, 15, 100, 101 a failed DOS operation; 255 Ctrl-C.\n"
         "\n"
         "Script use: cp new.zip \"$(" + p + " --path 'C:\\BBS' 7)\"\n"
         "\n"
         "The manual: man " + p + "\n";
}

}  // namespace zarn
