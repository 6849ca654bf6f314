// The command line, as a DOS command tail gave it.
#pragma once

#include <string>

namespace zarn {

/// Takes the run's command line. Each non-empty element is one parameter,
/// spaces inside it kept: the shell has split and unquoted the line, and a
/// command tail could not carry an empty parameter.
void SetArguments(int argc, char** argv);

int ArgumentCount();

/// Parameter `n` (cut to 255 characters), empty past the count. 0 is the
/// program's own full path.
std::string Argument(int n);

/// Whether parameter `n` had to be cut to fit a text.
bool ArgumentWasCut(int n);

}  // namespace zarn
