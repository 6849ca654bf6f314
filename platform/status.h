// What a DOS service hands back: nothing, or what failed and why. The
// services never end the run themselves; their callers decide.
#pragma once

#include <string>

namespace zarn {

/// The step of a service that failed.
enum class IoStage {
  kNone,
  kOpen,
  kRead,
  kWrite,
  kClose,
  kSelectDrive,
  kChangeDirectory,
};

struct IoError {
  int code = 0;            // the DOS error code; 0: no failure
  IoStage stage = IoStage::kNone;
  std::string host_path;   // where the name led on this machine, if anywhere
  int err = 0;             // the host's errno, 0 when the host had none to give
  std::string reason;      // why, in words

  bool failed() const { return code != 0; }
};

/// A failure of `stage` from the host error `err`, with the DOS code nearest
/// to it (`otherwise` when none is near) and its words.
IoError FromErrno(IoStage stage, int err, int otherwise, std::string host_path);

/// A failure the host gave no errno for.
IoError Failed(IoStage stage, int code, std::string host_path, std::string reason);

/// The DOS code nearest to the host error `err`.
int DosCode(int err, int otherwise);

}  // namespace zarn
