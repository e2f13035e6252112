#pragma once
#include <cstdio>
#include <memory>
#include <string>

// Paths in the window-free code are byte texts: the file system's bytes on Linux, UTF-8 on Windows,
// where they reach the system as wide characters (a narrow path would pass through the ANSI code
// page and lose every character outside it).

// Closes the file when the handle goes, on every path out of the code that opened it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

#ifdef _WIN32
std::wstring WidePath(const std::string& utf8);
#endif
