#pragma once
#include <cstdio>
#include <string>

// Paths in the window-free code are byte texts: the file system's bytes on Linux, UTF-8 on Windows,
// where they reach the system as wide characters (a narrow path would pass through the ANSI code
// page and lose every character outside it).

// std::fopen for such a path.
std::FILE* OpenFile(const std::string& path, const char* mode);

#ifdef _WIN32
std::wstring WidePath(const std::string& utf8);
#endif
