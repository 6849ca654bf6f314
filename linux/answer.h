// The options: what the first arguments ask for before the dialogue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/edition.h"
#include "run/outcome.h"

namespace zarn {

struct Asked {
  std::optional<Outcome> answer;  // an option's whole answer: no dialogue
  int skipped = 0;                // leading arguments the dialogue leaves out ("--")
};

/// Reads the arguments after the program's name and, for an option, runs
/// it to its outcome.
Asked AnswerOptions(const std::vector<std::string>& args, const Edition& edition);

}  // namespace zarn
