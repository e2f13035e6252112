// The Linux side of common/regular_file.h.
#include "common/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileHandle OpenRegularFile(const std::string& path, std::uint64_t* size)
{
    // Looked at before it is opened: opening a device may already do something (a serial line, a tape).
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileHandle();
    // Should a FIFO take the file's place between the look and the open, the open does not wait for a
    // writer, and the second look refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FileHandle();
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return FileHandle();
    }
    FileHandle file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
        return file;
    }
    if (size)
        *size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

PathKind KindOfPath(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) ? PathKind::RegularFile : PathKind::Other;
    return errno == ENOENT ? PathKind::Missing : PathKind::Other;
}
