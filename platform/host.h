// What the answering modes ask of the host besides the DOS services: whether
// standard output is a terminal, writing to it, and whether a directory can
// be entered. Nothing here changes the process's state.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarn {

/// Whether standard output is a terminal, and its width in columns (80
/// when it does not say).
bool OutputIsTerminal();
int OutputColumns();

/// Writes `text` to standard output; false when it could not be written.
bool WriteOutput(std::string_view text);

/// Whether the host directory `host_dir` could be entered by a change of
/// directory, without making one.
IoError CheckEnterable(const std::string& host_dir);

}  // namespace zarn
