#include "platform/args.h"

#include "platform/text.h"

namespace zarn {

Parameters::Parameters(const Arguments& args) {
  for (const std::string& word : args.words) {
    if (!word.empty()) words_.emplace_back(word);
  }
}

std::string Parameters::At(int n) const {
  if (n < 1 || n > Count()) return "";
  return std::string(Keep(words_[n - 1], kTextMax));
}

bool Parameters::WasCut(int n) const {
  return n >= 1 && n <= Count() && words_[n - 1].size() > kTextMax;
}

}  // namespace zarn
