// The change of directory that outlives the run: the program cannot move
// its parent shell, so it writes where it ended up into the file named by
// ZARN_CWD_FILE, and the shell integration follows.
#pragma once

#include <string>

#include "platform/status.h"

namespace zarn {

/// Holds on to the directory the run starts in: a relative ZARN_CWD_FILE
/// names a file there, never in the area the run changes to.
void RememberStartDirectory();

/// Replaces the content of ZARN_CWD_FILE, when it is set, with the host
/// path of the current directory. Leaves the file as it was when that
/// directory is not known. Never blocks: a FIFO without a reader is a
/// failed write (kWrite, code 101) like any other.
IoError RecordLastingDirectory();

/// The name ZARN_CWD_FILE gives, for reports; empty when it is not set.
std::string LastingDirectoryFile();

}  // namespace zarn
