// The change of drive and directory, over the drive table.
#include "platform/directory.h"

#include <unistd.h>

#include <cerrno>

#include "platform/linux/host.h"
#include "platform/linux/drive_table.h"
#include "platform/linux/errors.h"
#include "platform/linux/resolve.h"
#include "platform/linux/retry.h"

namespace zarn {
namespace {

bool EnterHostDirectory(const std::string& dir) {
  return RetryInterrupted([&] { return chdir(dir.c_str()); }) == 0;
}

}  // namespace

IoError ChangeDirectory(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  if (path.empty()) return {};
  Drives& drives = RunDrives();
  int letter = DriveLetter(path);
  if (letter != -2) {
    if (letter == -1 || drives.drive[letter].root.empty()) {
      return Named(IoFailure(IoStage::kSelectDrive, 15, "", DriveProblem(drives, letter)), path);
    }
    // The drive stays selected whatever becomes of the change below, as
    // on DOS; the host follows once the whole change is known.
    drives.current = letter;
    if (path.size() == 2) {
      std::string here = CurrentHostDirectory();
      if (!EnterHostDirectory(here)) {
        return Named(FromErrno(IoStage::kSelectDrive, errno, 15, here), path);
      }
      return {};
    }
  }
  Resolved r = Resolve(drives, path, Leaf::kDirectory);
  if (r.code != 0) {
    return Named(IoFailure(IoStage::kChangeDirectory, r.code, r.host_path, r.reason), path);
  }
  Drive& drive = drives.drive[r.drive];
  std::string target = HostPath(drive, r.dir);
  // The drive's current directory moves only once the host has moved
  // there, so what is recorded as the destination is where the run is.
  if (!EnterHostDirectory(target)) {
    return Named(FromErrno(IoStage::kChangeDirectory, errno, 3, target), path);
  }
  drive.dir = r.dir;
  drive.known = true;
  drives.current = r.drive;
  return {};
}

IoError ResolveDirectory(std::string_view dos_path, std::string* where) {
  dos_path = dos_path.substr(0, dos_path.find('\0'));
  const Drives& drives = RunDrives();
  int letter = DriveLetter(dos_path);
  if (letter == -1 || (letter >= 0 && drives.drive[letter].root.empty())) {
    return Named(IoFailure(IoStage::kSelectDrive, 15, "", DriveProblem(drives, letter)), dos_path);
  }
  if (letter >= 0 && dos_path.size() == 2) {
    const Drive& d = drives.drive[letter];
    *where = HostPath(d, d.dir);
    return {};
  }
  Resolved r = Resolve(drives, dos_path, Leaf::kDirectory);
  if (r.code != 0) {
    return Named(IoFailure(IoStage::kChangeDirectory, r.code, r.host_path, r.reason), dos_path);
  }
  *where = r.host_path;
  return {};
}

std::string CurrentHostDirectory() {
  const Drives& drives = RunDrives();
  const Drive& d = drives.drive[drives.current];
  return d.known ? HostPath(d, d.dir) : std::string();
}

}  // namespace zarn
