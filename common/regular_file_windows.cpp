// The Windows side of common/regular_file.h: a file is opened as a handle first and accepted only when
// the system calls it a disk file, which device names ("CON", "NUL", "COM1") and pipes are not.
#include "common/regular_file.h"
#include "common/wide_path.h"

#include <fcntl.h>
#include <io.h>

#include <windows.h>

namespace {

// A disk file that is not a folder.
bool IsDiskFile(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

FileHandle OpenRegularFile(const std::string& path, std::uint64_t* size)
{
    // Shared for writing and deleting too: starter may replace the database while Varpick reads it.
    HANDLE handle = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FileHandle();
    LARGE_INTEGER length{};
    if (!IsDiskFile(handle) || !GetFileSizeEx(handle, &length)) {
        CloseHandle(handle);
        return FileHandle();
    }
    // From here the descriptor owns the handle, and then the stream owns the descriptor.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return FileHandle();
    }
    FileHandle file(_fdopen(fd, "rb"));
    if (!file) {
        _close(fd);
        return file;
    }
    if (size)
        *size = static_cast<std::uint64_t>(length.QuadPart);
    return file;
}

PathKind KindOfPath(const std::string& path)
{
    // No access asked for: only the kind of file is looked at, and a folder opens too.
    HANDLE handle = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::Missing : PathKind::Other;
    }
    const bool regular = IsDiskFile(handle);
    CloseHandle(handle);
    return regular ? PathKind::RegularFile : PathKind::Other;
}
