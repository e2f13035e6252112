#pragma once
#include <cstdint>
#include <string>

#include "common/file_path.h"

// Files that a user or a download can put in place ("vars.zerladb", "pref.set", a file given to
// starter, "LOG.SET" and the export in a chosen folder) may be anything a path can name: a FIFO or a
// device, whose open or read waits for ever, or a folder. These functions never wait, and the reads
// accept regular files only (a symbolic link to one is followed). Each platform has its own side.

// Opens path for reading in binary mode when it names a regular file; an empty handle for anything
// else (missing, unreadable, a folder, FIFO, device or socket). size, when given, gets the file's
// length.
FileHandle OpenRegularFile(const std::string& path, std::uint64_t* size = nullptr);

// What a save finds at its target path.
enum class PathKind {
    Missing,      // nothing: the save creates the file
    RegularFile,  // a regular file, or a link to one: the save replaces it
    Other,        // a folder, FIFO, device, or a path that cannot be looked at: never replaced
};
PathKind KindOfPath(const std::string& path);
