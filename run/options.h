// The Linux face of the program: options in the first argument, which a
// DOS path never begins with. Without one the DOS dialogue runs unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/edition.h"

namespace zarn {

enum class Mode { kDialogue, kHelp, kVersion, kPath, kList, kCheck, kInit, kDirs, kUsageError };

struct Options {
  Mode mode = Mode::kDialogue;
  bool end_marker = false;            // kDialogue: the first argument was "--"
  std::vector<std::string> operands;  // kPath: SYSTEM_AREA, AREA; kList, kCheck: SYSTEM_AREA;
                                      // kInit: SHELL; kDirs: DOS_PATH
  std::string error;                  // kUsageError: what is wrong, in words
};

/// Reads the options from the arguments after the program's name.
Options ParseOptions(const std::vector<std::string_view>& args);

/// The text of --help for `edition`.
std::string HelpText(const Edition& edition);

/// The line of --version: "zarn 1.05".
std::string VersionLine(const Edition& edition);

/// A field of a --list line: each byte of `bytes` as its code page 437
/// glyph in UTF-8 (`cp437`), or as it is (host names); either way a tab,
/// a line end or any other control byte as \xNN, so that a line always
/// splits at its tabs.
std::string ListField(std::string_view bytes, bool cp437);

/// Runs the mode of `options` and ends the run; only kDialogue returns.
void RunOption(const Options& options, const Edition& edition);

}  // namespace zarn
