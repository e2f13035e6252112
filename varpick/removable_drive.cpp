/*
 * Finds the folder to propose for a first save on removable media. On Windows it walks the
 * drive-letter mask. On Linux it matches the removable block devices under the sys folder against
 * the devices that the mounts file lists. FindRemovableDrive picks the platform search, and a
 * process-wide source record lets tests point the Linux search at fake files, which also turns off
 * the drive-letter search.
 */
#include "varpick/removable_drive.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace varpick {

namespace fs = std::filesystem;

std::string FirstRemovableDriveRoot(std::uint32_t driveMask, const DriveTypeOfRoot& driveType)
{
    // A: and B: are the floppy letters: never proposed.
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        // Bit letter - 'A' of the mask stands for that letter; E: is bit 4, mask value 16.
        if ((driveMask >> (letter - 'A') & 1u) == 0)
            continue;
        const std::string root = std::string(1, letter) + ":\\";
        if (driveType(root) == DriveTypeRemovable)
            return root;
    }
    // An empty text when no letter from C to Z is a removable drive.
    return {};
}

namespace {

std::string FirstLine(const fs::path& path)
{
    // A missing or unreadable file gives an empty line, which the callers treat as absent.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The mounts file writes a blank, tab, line break or backslash in a field as a backslash and
// three octal digits.
std::string DecodeMountField(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        // A backslash not followed by three octal digits is copied as it stands.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            // "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

struct Mount {
    std::string device;
    std::string point;
};

std::vector<Mount> ReadMounts(const std::string& mountsFile)
{
    std::vector<Mount> mounts;
    std::ifstream in(mountsFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Mount mount;
        // Only the first two fields, device and mount point, are used; a line with fewer is
        // skipped.
        if (fields >> mount.device >> mount.point)
            mounts.push_back({DecodeMountField(mount.device), DecodeMountField(mount.point)});
    }
    return mounts;
}

// The partitions of a block device: the sub-folders that carry a "partition" file with their number.
std::vector<std::string> Partitions(const fs::path& device)
{
    std::vector<std::pair<long, std::string>> numbered;
    std::error_code error;
    // The error_code form makes an unreadable folder yield no entries instead of throwing.
    for (fs::directory_iterator it(device, error), end; !error && it != end; it.increment(error)) {
        // Only sub-folders whose partition file has a non-empty first line count; the other
        // entries of the device folder are skipped.
        const std::string number = FirstLine(it->path() / "partition");
        if (!number.empty())
            numbered.emplace_back(std::strtol(number.c_str(), nullptr, 10), it->path().filename().string());
    }
    // The pairs sort by number first, then by name, so partition 10 comes after 2 and not between
    // 1 and 2 as the names alone would put it.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (const auto& partition : numbered)
        names.push_back(partition.second);
    return names;
}

// Device names (as under /dev) of the removable block devices and their partitions, in the order
// in which they are tried.
std::vector<std::string> RemovableDeviceNames(const std::string& sysFolder)
{
    const fs::path blockFolder = fs::path(sysFolder) / "block";
    std::vector<std::string> devices;
    std::error_code error;
    for (fs::directory_iterator it(blockFolder, error), end; !error && it != end; it.increment(error))
        devices.push_back(it->path().filename().string());
    // Name order makes the devices come in the same order however the folder lists them.
    std::sort(devices.begin(), devices.end());

    std::vector<std::string> names;
    for (const std::string& device : devices) {
        // Only a device whose removable file reads exactly "1" is kept, together with its
        // partitions.
        if (FirstLine(blockFolder / device / "removable") != "1")
            continue;
        names.push_back(device);
        for (const std::string& partition : Partitions(blockFolder / device))
            names.push_back(partition);
    }
    return names;
}

struct DriveSources {
    std::string sysFolder = "/sys";
    std::string mountsFile = "/proc/mounts";
    bool faked = false;
};

DriveSources& Sources()
{
    static DriveSources sources;
    return sources;
}

}  // namespace

std::string FirstRemovableMountPoint(const std::string& sysFolder, const std::string& mountsFile)
{
    const std::vector<Mount> mounts = ReadMounts(mountsFile);
    for (const std::string& name : RemovableDeviceNames(sysFolder)) {
        // The mounts file names devices by full path, so "/dev/" is added before comparing;
        // find_if takes the first listed mount.
        const auto mount = std::find_if(mounts.begin(), mounts.end(),
                                        [&](const Mount& m) { return m.device == "/dev/" + name; });
        if (mount != mounts.end())
            return mount->point;
    }
    return {};
}

void SetDriveSourcesForTesting(const std::string& sysFolder, const std::string& mountsFile)
{
    // Resetting first means an empty argument restores the real path instead of keeping an earlier
    // fake one.
    Sources() = DriveSources();
    if (!sysFolder.empty())
        Sources().sysFolder = sysFolder;
    if (!mountsFile.empty())
        Sources().mountsFile = mountsFile;
    // A fake for either source is enough to turn off the drive-letter search.
    Sources().faked = !sysFolder.empty() || !mountsFile.empty();
}

std::string FindRemovableDrive()
{
    // Only nullopt falls through to the mounts search; an empty root found on Windows is returned
    // as it is.
    if (!Sources().faked)
        if (const std::optional<std::string> root = SearchDriveLetters())
            return *root;
    return FirstRemovableMountPoint(Sources().sysFolder, Sources().mountsFile);
}

}  // namespace varpick
