// What only a host beneath the DOS services has: the drive map, the
// directory file the shell follows, the terminal's modes and job control,
// reason lines on standard error, and what the answering options ask of it.
// Only the Linux face (linux/) reaches these; the run shared with DOS needs
// none of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace zarn {

/// Reads the drive map and places the run's start on it. Before any name
/// is looked up.
void StartHost();

/// Holds on to the directory the run starts in, for a relative name of the
/// file the shell follows. Before the first change of directory.
void RememberStartDirectory();

/// Writes `line` and a line end to standard error: why a run ended as it
/// did, for the sysop and for scripts.
void WriteReason(std::string_view line);

/// Puts the terminal's settings back as the run found them. Safe to call
/// more than once.
void RestoreTerminal();

/// Records the current directory for the shell that started the run (the
/// change of directory must outlive the program) in the file ZARN_CWD_FILE
/// names. Nothing when it is not set. Never blocks: a FIFO without a reader
/// is a failed write (kWrite, code 101) like any other.
IoError RecordLastingDirectory();

/// The same, written to the descriptor ZARN_CWD_FD names (the shell
/// functions' way): a failure (kWrite, code 101) when it names no
/// descriptor open for writing at the start of the run, or the write fails
/// or would block.
IoError RecordLastingDescriptor();

/// Whether anything follows the run's change of directory: the shell
/// functions or a script on a host, the operating system itself where the
/// current directory outlives a program.
bool ShellFollowsJump();

/// The last part of the user's login shell ("bash", "fish"); empty when
/// it is not known.
std::string LoginShellName();

/// Ends the process by the signal that ended the run (a hang-up when
/// `hang_up`, else the one that came), as if it had no handler. Returns
/// when no such signal came or the host has none.
void EndBySignal(bool hang_up);

// What the answering options ask of the host.

/// Whether standard output is a terminal, and its width in columns (80
/// when it does not say).
bool OutputIsTerminal();
int OutputColumns();

/// Whether the host directory `host_dir` could be entered by a change of
/// directory, without making one.
IoError CheckEnterable(const std::string& host_dir);

/// The host path of the current drive's current directory; empty when it
/// is not known (the run started in a directory removed before it began).
std::string CurrentHostDirectory();

/// Every entry of the directory that the DOS name `dir` leads to, as the
/// host spells it, 8.3 or not, in byte order; "." and ".." left out.
IoError ListEveryEntry(std::string_view dir, std::vector<std::string>* names);

}  // namespace zarn
