// What a jump leaves for the shell that ran it: where it ended, or a word on
// how to have the shell follow.
#pragma once

#include <string_view>

namespace zarn {

/// Writes where the run ends to ZARN_CWD_FD and ZARN_CWD_FILE, whichever
/// are set, after the terminal is given back. A failed write is a line on
/// standard error and turns a status of 0 into 101: a lost jump never looks
/// like success. A jump that nothing follows gets one line on how to load
/// the shell functions. Returns the status to end with.
int RecordForTheShell(std::string_view program, int status);

}  // namespace zarn
