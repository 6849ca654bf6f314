/*
 * Turns the words after the program's name into an Options value, and builds the help and version
 * texts. ParseOptions judges by the first word alone, looks it up in one table and sets the mode
 * last, so a mode from that table comes with exactly the operands its row asks for. Bad usage
 * comes back as a mode with its error text, for the caller to report. In the help, Wrapped breaks
 * the running text, while Synopsis and Setup align a second column.
 */
#include "linux/options.h"

#include <algorithm>

#include "platform/escape.h"

namespace zarn {
namespace {

// The operand count is exact: too few and too many are both usage errors, and both quote `needs`.
struct OptionInfo {
  std::string_view name;
  Mode mode;
  std::size_t operands;
  std::string_view needs;  // the operands, as the usage error names them
};

// A new option needs a row here, a case in AnswerOptions and its own line in HelpText, which does
// not read this table.
constexpr OptionInfo kOptions[] = {
    {"--help", Mode::kHelp, 0, ""},
    {"-h", Mode::kHelp, 0, ""},
    {"--version", Mode::kVersion, 0, ""},
    {"--path", Mode::kPath, 2, "SYSTEM_AREA AREA"},
    {"--list", Mode::kList, 1, "SYSTEM_AREA"},
    {"--check", Mode::kCheck, 1, "SYSTEM_AREA"},
    {"--init", Mode::kInit, 1, "SHELL"},
    {"--dirs", Mode::kDirs, 1, "DOS_PATH"},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Starts from a fresh Options, so operands gathered before the error are dropped.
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
  // Must come before the prefix test below, which would take "--" for an option and end in
  // "unknown option".
  if (first == "--") {
    o.end_marker = true;
    return o;
  }
  // A lone "-" or "-7" is left as an ordinary parameter, while "-x" and "--7" count as options and
  // are refused if the table lacks them.
  bool option = first.starts_with("--") || (first.size() >= 2 && first[0] == '-' && IsLetter(first[1]));
  if (!option) return o;
  for (const OptionInfo& info : kOptions) {
    if (first != info.name) continue;
    std::string name(info.name);
    // The subtraction can't wrap, as empty `args` returned above. "--path C:\BBS" has 1 operand
    // where 2 are needed, so it ends here.
    if (args.size() - 1 < info.operands) {
      return UsageError(name + " needs " + std::string(info.needs));
    }
    if (args.size() - 1 > info.operands) {
      return UsageError(info.operands == 0
                            ? name + " takes no parameters"
                            : name + " takes only " + std::string(info.needs));
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i].empty()) return UsageError(name + ": an empty parameter names nothing");
      o.operands.emplace_back(args[i]);
    }
    o.mode = info.mode;
    return o;
  }
  return UsageError("unknown option '" + EscapeForLog(first) + "'");
}

std::string VersionLine(const Edition& edition) {
  return std::string(edition.program) + " " + std::string(edition.version) + "\n";
}

namespace {

// `text` in lines of at most 80 columns, broken between words, each
// starting with `indent` spaces.
std::string Wrapped(std::string_view text, std::size_t indent) {
  std::string out, line(indent, ' ');
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    // The 1 is the space before the word: at 75 columns a word of 4 makes 80 and stays, one of 5
    // makes 81 and moves down. A line that holds only its indent is not broken, so an overlong
    // word stands whole on its own line.
    if (line.size() > indent && line.size() + 1 + word.size() > 80) {
      out += line + "\n";
      line.assign(indent, ' ');
    }
    if (line.size() > indent) line += ' ';
    line += word;
    start = end + 1;
  }
  return out + line + "\n";
}

// A line of the synopsis: the command, and what it does from column 35 on,
// the same for both editions' names.
std::string Synopsis(std::string_view program, std::string_view command,
                     std::string_view does) {
  constexpr std::size_t kColumn = 34;
  std::string head = "  " + std::string(program) + " " + std::string(command);
  // Keeps at least two spaces before the second column: a head of 30 is padded to 34, one of 33
  // grows to 35 and pushes its text right.
  head.resize(std::max(kColumn, head.size() + 2), ' ');
  std::string body = Wrapped(does, kColumn);
  // The head takes the place of the first line's indent. Wrapped starts with those 34 spaces even
  // for empty text, so the cut is in range.
  return head + body.substr(kColumn);
}

// A line of the shell setup: what to write, and a remark beside it.
std::string Setup(const std::string& line, std::string_view remark) {
  std::string out = "  " + line;
  // The same column as in Synopsis, with the same two-space minimum, but the remark is not wrapped
  // and must be short.
  out.resize(std::max<std::size_t>(34, out.size() + 2), ' ');
  return out + std::string(remark) + "\n";
}

}  // namespace

std::string HelpText(const Edition& edition) {
  std::string p(edition.program);
  // Each edition's help also names the other one, and how that one lists its areas is read from
  // the sibling's own catalogue style.
  const Edition& sibling = edition.program == kZarn.program ? kZarn10 : kZarn;
  std::string other = std::string(sibling.program) + ", version " + std::string(sibling.version) +
                      (sibling.catalogue == CatalogueStyle::kByNumber
                           ? ", lists the areas by number."
                           : ", lists them in the order they are found.");
  return p + " " + std::string(edition.version) +
         " - change to a file area of a DOS bulletin board\n"
         "\n"
         "Usage:\n" +
         Synopsis(p, "SYSTEM_AREA [AREA]", "jump to AREA; without it, ask") +
         Synopsis(p, "--path SYSTEM_AREA AREA", "print the host directory of AREA; no jump") +
         Synopsis(p, "--list SYSTEM_AREA",
                  "print every area: area, area path, host directory, description, "
                  "separated by tabs") +
         Synopsis(p, "--check SYSTEM_AREA", "check a board moved from DOS; status 1 if it found "
                                            "problems") +
         Synopsis(p, "--init SHELL",
                  "print the shell functions and completion for SHELL: bash, zsh, ksh, "
                  "sh (dash) or fish") +
         Synopsis(p, "--dirs DOS_PATH",
                  "print the directories a DOS path typed so far can go on to, for "
                  "completion") +
         Synopsis(p, "--help, -h", "this help") + Synopsis(p, "--version", "the version") +
         Synopsis(p, "-- SYSTEM_AREA [AREA]", "no options after --") +
         "\n" +
         Wrapped("SYSTEM_AREA is the directory of the SYSTEM*.BBS files: a DOS path such as "
                 "'C:\\BBS' on a mapped drive, or a host path. AREA is an area number as the "
                 "file name spells it; 0 is SYSTEM.BBS. Only the first argument can be an "
                 "option. This edition " +
                     (edition.catalogue == CatalogueStyle::kSearchOrder
                          ? std::string("lists the areas in the order they are found; ")
                          : std::string("lists the areas by number; ")) +
                     other,
                 0) +
         "\n"
         "A jump moves the shell once its shell functions are loaded, by a line in\n"
         "the shell's start-up file (~/.bashrc, ~/.zshrc, ~/.kshrc, or $ENV for sh):\n" +
         Setup("eval \"$(" + p + " --init bash)\"", "(or zsh, ksh, sh)") +
         Setup(p + " --init fish | source", "(fish: ~/.config/fish/config.fish)") +
         "\n"
         "Environment:\n"
         "  ZARN_DRIVE_<L>   the host directory of DOS drive L: (A to Z),\n"
         "                   e.g. ZARN_DRIVE_C=/srv/bbs/c\n"
         "  ZARN_CWD_FD      a descriptor open for writing, not a terminal: a jump writes\n"
         "                   the directory it ended in to it, for the shell functions\n"
         "  ZARN_CWD_FILE    a file a jump writes that directory into, for scripts\n"
         "\n" +
         Wrapped("Exit status: 0 done; 1 --check found problems; 64 usage; 65 area without "
                 "a drive; 66 no such area file; 2, 3, 4, 5, 15, 100, 101 a failed DOS "
                 "operation, and 101 also when the new directory or an answer could not be "
                 "written (--path: a host path with a line feed); 203 out of memory; 255 Ctrl-C.",
                 0) +
         "\n"
         "Script use: cp new.zip \"$(" + p + " --path 'C:\\BBS' 7)\"\n"
         "\n"
         "The manual: man " + p + "\n";
}

}  // namespace zarn
