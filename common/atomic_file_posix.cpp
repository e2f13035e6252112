// The Linux side of common/atomic_file.h: the temporary file is synced with fsync, closed and renamed
// over the target, and the folder is synced after.
#include "common/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/program_files.h"
#include "common/regular_file.h"

namespace {

// Longest file name the file systems take, and the most symbolic links followed to the real file
// (the kernel's own limit), so a loop of links ends.
constexpr std::size_t MaxNameLength = 255;
constexpr int MaxLinkHops = 40;

// The temporary file's name: "." + the target's name + ".XXXXXX", the target's name cut so that the
// whole fits in MaxNameLength.
constexpr char TemporarySuffix[] = ".XXXXXX";
constexpr std::size_t MaxTemporaryStem = MaxNameLength - 1 - (sizeof TemporarySuffix - 1);

// The folder part of path ("." for a bare name) and the file name.
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The file that path names once its symbolic links are followed: replacing the link itself would cut
// it off from the file it points to. A dangling link gives the file it would create.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) >= buffer.size())
            return current;
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        if (link.empty() || link[0] == '/') {
            current = link;
        } else {
            std::string folder;
            std::string name;
            SplitPath(current, folder, name);
            current = JoinPath(folder, link);
        }
    }
    return current;
}

// umask can only be read by setting it; the programs have a single thread, so putting it back at
// once is safe.
mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Makes the folder's entry for the renamed file durable. Some file systems cannot sync a folder;
// the file itself is already in place then, so this is best effort.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// A uniquely named file beside the target that becomes the target only through Commit. Until then
// the destructor closes and removes it, so every early return cleans up.
class TemporaryFile {
public:
    TemporaryFile(const std::string& target, FileAccess access) : targetPath(FollowLinks(target))
    {
        // A folder, FIFO or device in the target's place is never replaced by a file.
        if (KindOfPath(targetPath) == PathKind::Other)
            return;
        std::string name;
        SplitPath(targetPath, folder, name);
        if (name.empty())
            return;
        std::string pattern = JoinPath(folder, "." + name.substr(0, MaxTemporaryStem) + TemporarySuffix);
        fd = mkstemp(pattern.data());
        if (fd < 0)
            return;
        path = pattern;
        // mkstemp creates the file readable by its owner only.
        if (fchmod(fd, ModeFor(access)) != 0)
            Discard();
    }

    ~TemporaryFile() { Discard(); }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return fd >= 0; }

    bool Write(const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t written = write(fd, data, size);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    // Syncs and closes the file and renames it over the target.
    bool Commit()
    {
        const bool synced = fsync(fd) == 0;
        const bool closed = close(fd) == 0;
        fd = -1;
        if (!synced || !closed || std::rename(path.c_str(), targetPath.c_str()) != 0)
            return false;
        path.clear();
        SyncFolder(folder);
        return true;
    }

private:
    // A replaced file keeps its permission bits, and an owner-only one never opens further; a new
    // file gets owner-only or the umask's mode.
    mode_t ModeFor(FileAccess access) const
    {
        const mode_t limit = access == FileAccess::OwnerOnly ? 0600 : 0777;
        struct stat old;
        if (stat(targetPath.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            return old.st_mode & limit;
        return access == FileAccess::OwnerOnly ? 0600 : (0666 & ~CurrentUmask());
    }

    void Discard()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
        if (!path.empty())
            unlink(path.c_str());
        path.clear();
    }

    std::string targetPath;
    std::string folder;
    std::string path;
    int fd = -1;
};

}  // namespace

bool WriteFileAtomically(const std::string& path, const char* data, std::size_t size, FileAccess access)
{
    TemporaryFile file(path, access);
    return file.IsOpen() && file.Write(data, size) && file.Commit();
}
