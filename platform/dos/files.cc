// Files on DOS through int 21h handles: open (3Dh) for reading only, read
// (3Fh), close (3Eh). Failures come back with DOS's own error code.
#include "platform/files.h"

#include "platform/dos/runtime/dos.h"
#include "platform/dos/dos_name.h"

namespace zarn {
namespace {

IoError Open(std::string_view name, uint16_t* handle) {
  DosName<kDosNameMax> path(name);
  if (!path.fits) return IoFailure(IoStage::kOpen, kDosNameTooLong, "", "the name is too long for DOS");
  dos::Regs r;
  r.ax = 0x3D00;  // read only: the program never writes a board's file
  r.dx = dos::Near(path.text);
  dos::Dos(r);
  if (r.carry) return IoFailure(IoStage::kOpen, r.ax, "", "DOS could not open it");
  *handle = r.ax;
  return {};
}

// Reads up to `size` bytes into `buffer`; `*got` is how many came.
IoError Read(uint16_t handle, char* buffer, std::size_t size, std::size_t* got) {
  dos::Regs r;
  r.ax = 0x3F00;
  r.bx = handle;
  r.cx = static_cast<uint16_t>(size);
  r.dx = dos::Near(buffer);
  dos::Dos(r);
  if (r.carry) return IoFailure(IoStage::kRead, r.ax, "", "DOS could not read it");
  *got = r.ax;
  return {};
}

IoError Close(uint16_t handle) {
  dos::Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  dos::Dos(r);
  if (r.carry) return IoFailure(IoStage::kClose, r.ax, "", "DOS could not close it");
  return {};
}

}  // namespace

IoError ReadRecord(std::string_view name, std::size_t size, std::string* record) {
  uint16_t handle = 0;
  if (IoError e = Open(name, &handle); e.failed()) return e;
  record->assign(size, '\0');
  std::size_t got = 0;
  IoError e = Read(handle, record->data(), size, &got);
  if (!e.failed() && got < size) {
    e = IoFailure(IoStage::kRead, 100, "", "the file is shorter than a record");
  }
  if (e.failed()) {
    Close(handle);
    return e;
  }
  return Close(handle);
}

IoError ReadFirstLine(std::string_view name, std::size_t max, std::string* line) {
  uint16_t handle = 0;
  if (IoError e = Open(name, &handle); e.failed()) return e;
  std::string data(max, '\0');
  std::size_t got = 0;
  IoError e = Read(handle, data.data(), max, &got);
  if (e.failed()) {
    Close(handle);
    return e;
  }
  if (e = Close(handle); e.failed()) return e;
  data.resize(got);
  *line = FirstLineOf(data, max);
  return {};
}

}  // namespace zarn
