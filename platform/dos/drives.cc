// The change of drive and directory on DOS: select disk (0Eh), checked
// with the current disk (19h), since DOS does not say when a drive does not
// exist; then change directory (3Bh). Both outlive the program.
#include "platform/directory.h"

#include "platform/dos/runtime/dos.h"
#include "platform/dos/dos_name.h"

namespace zarn {
namespace {

constexpr int kInvalidDrive = 15;

IoError SelectDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') {
    return IoFailure(IoStage::kSelectDrive, kInvalidDrive, "", "no such drive");
  }
  uint16_t drive = static_cast<uint16_t>(letter - 'A');
  dos::Regs r;
  r.ax = 0x0E00;
  r.dx = drive;
  dos::Dos(r);
  r = {};
  r.ax = 0x1900;
  dos::Dos(r);
  if ((r.ax & 0xFF) != drive) {
    return IoFailure(IoStage::kSelectDrive, kInvalidDrive, "", "DOS could not select the drive");
  }
  return {};
}

}  // namespace

IoError ChangeDirectory(std::string_view path) {
  // Refused before the drive changes: a path that cannot be taken changes
  // nothing.
  DosName<kDosDirectoryMax> name(path);
  if (!name.fits) {
    return IoFailure(IoStage::kChangeDirectory, kDosNameTooLong, "", "the path is too long for DOS");
  }
  if (path.empty()) return {};
  if (path.size() >= 2 && path[1] == ':') {
    if (IoError e = SelectDrive(path[0]); e.failed()) return e;
    if (path.size() == 2) return {};
  }
  dos::Regs r;
  r.ax = 0x3B00;
  r.dx = dos::Near(name.text);
  dos::Dos(r);
  if (r.carry) {
    return IoFailure(IoStage::kChangeDirectory, r.ax, "", "DOS could not change to it");
  }
  return {};
}

}  // namespace zarn
