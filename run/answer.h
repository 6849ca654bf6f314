// The options, seen from the run: what the first arguments ask for before
// the dialogue. On a platform without options (no host beneath DOS) this
// is answer_none.cc, and the dialogue takes every argument.
#pragma once

#include <optional>
#include <string_view>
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
Asked AnswerOptions(const std::vector<std::string_view>& args, const Edition& edition);

}  // namespace zarn
