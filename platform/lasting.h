// The change of directory that outlives the run: the program cannot move
// its parent shell, so it writes where it ended up to the descriptor that
// ZARN_CWD_FD names (the shell functions' way) or into the file that
// ZARN_CWD_FILE names (a script's), and the caller follows.
#pragma once

#include <string>

#include "platform/status.h"

namespace zarn {

/// Holds on to the directory the run starts in: a relative ZARN_CWD_FILE
/// names a file there, never in the area the run changes to. Also looks at
/// ZARN_CWD_FD before the run opens anything, so that a number naming no
/// open descriptor can never come to name one of the run's own files.
void RememberStartDirectory();

/// Replaces the content of ZARN_CWD_FILE, when it is set, with the host
/// path of the current directory. Leaves the file as it was when that
/// directory is not known. Never blocks: a FIFO without a reader is a
/// failed write (kWrite, code 101) like any other.
IoError RecordLastingDirectory();

/// The name ZARN_CWD_FILE gives, for reports; empty when it is not set.
std::string LastingDirectoryFile();

/// Writes the host path of the current directory to the descriptor
/// ZARN_CWD_FD names, when it is set: a failure (kWrite, code 101) when it
/// names no descriptor open for writing at the start of the run, or the
/// write fails or would block. Writes nothing when that directory is not
/// known.
IoError RecordLastingDescriptor();

/// ZARN_CWD_FD as set, for reports; empty when it is not set.
std::string LastingDescriptor();

/// The last part of $SHELL ("bash", "fish"); empty when it is not set.
std::string LoginShellName();

}  // namespace zarn
