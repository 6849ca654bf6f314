// The options that serve the shells: the shell integration itself, and the
// candidates for completing a DOS path.
#pragma once

#include <string_view>

#include "run/edition.h"
#include "run/outcome.h"

namespace zarn {

/// --init SHELL: the shell functions of both editions and the completion
/// for SHELL (bash, zsh, ksh, sh or dash, fish), the very files of shell/.
Outcome AnswerInit(std::string_view shell, const Edition& edition);

/// The text --init prints for `shell`; empty for a shell it does not know.
std::string_view InitText(std::string_view shell);

/// --dirs DOS_PATH: the directories that DOS_PATH, a first parameter typed
/// so far ("C:\BBS\FI"), can go on to, one per line in DOS form as typed,
/// with the host's spelling of the last name and a backslash at the end.
Outcome AnswerDirs(std::string_view typed, const Edition& edition);

}  // namespace zarn
