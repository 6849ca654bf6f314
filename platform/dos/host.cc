// The seam's DOS side: DOS has none of what only a host beneath the DOS
// services has. Its drives are real, so there is no drive map to read; DOS
// itself keeps the current drive and directory when the program ends, so
// there is no file to record them in and no shell to follow; the screen is
// the BIOS's, with no terminal modes to give back; and standard error would
// land on the screen, so the reason lines are left out. The options, which
// would need the rest of host.h, are not built for DOS (run/answer_none.cc).
#include "platform/host.h"

namespace zarn {

void StartHost() {}
void RememberStartDirectory() {}
void WriteReason(std::string_view) {}
void RestoreTerminal() {}
IoError RecordLastingDirectory() { return {}; }
IoError RecordLastingDescriptor() { return {}; }
// The change of drive and directory outlives the program by itself.
bool ShellFollowsJump() { return true; }
std::string LoginShellName() { return {}; }
void EndBySignal(bool) {}

}  // namespace zarn
