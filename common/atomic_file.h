#pragma once
#include <cstddef>
#include <string>

// Replacing a file so that it is never seen half-written: the new bytes go to a temporary file in
// the same folder, which is flushed, synced and renamed over the target. On any failure the
// temporary file is removed and the old file is left as it was.

enum class FileAccess {
    Normal,     // read/write for everyone the umask allows
    OwnerOnly,  // readable and writable by its owner only (files that may hold a password)
};

// Writes size bytes from data as the whole new content of path. False on any error (open, write,
// flush, sync, rename); path untouched then.
bool WriteFileAtomically(const std::string& path, const char* data, std::size_t size,
                         FileAccess access = FileAccess::Normal);

inline bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                                FileAccess access = FileAccess::Normal)
{
    return WriteFileAtomically(path, bytes.data(), bytes.size(), access);
}
