// A platform without the options: every argument is the dialogue's.
#include "run/answer.h"

namespace zarn {

Asked AnswerOptions(const std::vector<std::string_view>&, const Edition&) { return {}; }

}  // namespace zarn
