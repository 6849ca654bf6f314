// The command line as a value: made once in main, from what the platform
// hands the program, and passed down to whoever reads it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct Arguments {
  std::string program;             // the program as it was started (argv[0])
  std::vector<std::string> words;  // every word after it, whole, as given
};

/// The command line from main's parameters. On Linux the shell has split
/// and unquoted the line; on DOS the start-up code has split the command
/// tail at spaces.
Arguments ArgumentsFrom(int argc, char** argv);

/// The program's own full path, for the usage text: on Linux the
/// executable as the kernel knows it, on DOS as the start-up code found it.
std::string ProgramPath(const Arguments& args);

/// The dialogue's parameters: each non-empty word, spaces inside it kept (a
/// command tail could not carry an empty parameter).
struct Parameters {
  explicit Parameters(const Arguments& args);
  int Count() const { return static_cast<int>(words_.size()); }
  /// Parameter `n` (from 1) cut to 255 characters; empty past the count.
  std::string At(int n) const;
  /// Whether parameter `n` had to be cut to fit a text.
  bool WasCut(int n) const;

 private:
  std::vector<std::string_view> words_;
};

}  // namespace zarn
