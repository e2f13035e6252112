/*
 * Gives tests a disk that can run out of space. On POSIX it is a 16 KiB tmpfs that root mounts in
 * a fresh temporary folder. On Windows it is a plain folder, plus a flag that makes writes fail as
 * on a full disk. FolderEntries and FileMode read back a folder's names and a file's permission
 * bits.
 */
#include "tests/support/small_disk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#ifdef _WIN32
#include "common/disk_full_testing.h"

// mountPoint is built from folder, so folder must stay declared before it in the class.
SmallDisk::SmallDisk() : mountPoint(folder.File("disk"))
{
    std::error_code error;
    mounted = std::filesystem::create_directory(mountPoint, error);
    if (!mounted)
        reason = "cannot make the folder that stands for the small disk";
}

SmallDisk::~SmallDisk()
{
    // Clears the flag so that later tests do not see a full disk.
    SetDiskFullForTesting(false);
}

std::string SmallDisk::File(const std::string& name) const
{
    return (std::filesystem::path(mountPoint) / name).string();
}

bool SmallDisk::Fill()
{
    WriteBytes(File(FillerName), std::string(4096, 'f'));
    SetDiskFullForTesting(true);
    return true;
}

bool SmallDisk::Free()
{
    SetDiskFullForTesting(false);
    std::error_code error;
    return std::filesystem::remove(File(FillerName), error);
}
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk() : mountPoint(folder.File("disk"))
{
    if (geteuid() != 0) {
        reason = "mounting a small tmpfs needs root";
        return;
    }
    if (mkdir(mountPoint.c_str(), 0755) != 0 ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
        reason = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (mounted && umount(mountPoint.c_str()) != 0)
        umount2(mountPoint.c_str(), MNT_DETACH);
}

std::string SmallDisk::File(const std::string& name) const
{
    return mountPoint + "/" + name;
}

bool SmallDisk::Fill()
{
    const int fd = open(File(FillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string block(4096, 'f');
    bool full = false;
    // At most 1024 blocks of 4096 bytes (4 MiB) are tried, far more than the 16 KiB tmpfs holds.
    // Only an ENOSPC failure counts as full.
    for (int i = 0; i < 1024 && !full; ++i) {
        if (write(fd, block.data(), block.size()) < 0)
            full = errno == ENOSPC;
    }
    close(fd);
    return full;
}

bool SmallDisk::Free()
{
    return unlink(File(FillerName).c_str()) == 0;
}
#endif

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned FileMode(const std::string& path)
{
    struct stat info {};
    // stat follows links. For example, a st_mode of 0100644 gives 0644; the mask also keeps the
    // setuid, setgid and sticky bits.
    if (stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}
