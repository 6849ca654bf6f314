// What a DOS service hands back: nothing, or what failed and why. The
// services never end the run themselves; their callers decide.
#pragma once

#include <string>
#include <string_view>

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
  kSearch,  // a directory search the host could not make
  kBreak,   // the console: the break key was pressed
  kHangUp,  // the console: the terminal has gone away
  kEnded,   // the console: a signal from outside ends the run
  kOutOfMemory,  // the console or a directory read: memory ran out (MemoryRanOut)
};

struct IoError {
  int code = 0;            // the DOS error code; 0: no failure
  IoStage stage = IoStage::kNone;
  std::string host_path;   // where the name led on this machine, if anywhere
  int host_error = 0;      // the host's own error number, 0 when it gave none
  std::string reason;      // why, in words
  std::string name;        // the name the service was given, when it had one

  bool failed() const { return code != 0; }
};

/// A failure of `stage` with the DOS `code`, said in `reason`.
IoError IoFailure(IoStage stage, int code, std::string host_path, std::string reason);

/// `error` with the name the service was given.
IoError Named(IoError error, std::string_view name);

}  // namespace zarn
