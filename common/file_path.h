#pragma once
#include <cstdio>
#include <memory>
#include <string>

// Paths in the window-free code are byte texts: the file system's bytes on Linux, UTF-8 on Windows,
// where they reach the system as wide characters (a narrow path would pass through the ANSI code
// page and lose every character outside it). Each platform has its side in file_path_posix.cpp or
// file_path_windows.cpp.

// The separator that JoinPath puts between a folder and a name, and every character that ends a
// folder in a path of this platform (Windows takes '/' as well).
extern const char PathSeparator;
extern const char* const PathSeparators;

// Closes the file when the handle goes, on every path out of the code that opened it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

