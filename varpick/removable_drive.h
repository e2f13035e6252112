#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace varpick {

// The folder proposed for the first save of "LOG.SET": the root of the first removable drive, or an
// empty text when there is none. Each platform answers through its own form below.
std::string FindRemovableDrive();

// Windows form: a drive mask (bit 0 is A:, bit 25 is Z:) and the drive type of a root such as "E:\".
// Only the letters C to Z are tried, in order; A: and B: are never proposed.
constexpr unsigned DriveTypeRemovable = 2;  // the system's DRIVE_REMOVABLE
using DriveTypeOfRoot = std::function<unsigned(const std::string& root)>;
std::string FirstRemovableDriveRoot(std::uint32_t driveMask, const DriveTypeOfRoot& driveType);

// Linux form: the mount point of the first mounted medium of a removable block device. sysFolder
// stands for /sys and mountsFile for /proc/mounts. Devices are tried in name order, each whole
// device before its partitions (in partition number order); a medium mounted more than once gives
// the first mount point that the mounts file lists.
std::string FirstRemovableMountPoint(const std::string& sysFolder, const std::string& mountsFile);

// The platform's own search: on Windows FirstRemovableDriveRoot over the system's drives (in
// removable_drive_windows.cpp); nullopt where there are no drive letters and the mounts tell instead
// (removable_drive_posix.cpp).
std::optional<std::string> SearchDriveLetters();

// Tests point the Linux form at a fake /sys and /proc/mounts; empty texts restore the real ones.
// While they are set, Windows also searches them instead of its drive letters, so the window tests
// run the same there. A test hook: the programs never call it (README: "Test hooks").
void SetDriveSourcesForTesting(const std::string& sysFolder, const std::string& mountsFile);

}  // namespace varpick
