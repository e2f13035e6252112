/*
 * Defines the Windows separators, accepting both slashes, and converts UTF-8 paths to UTF-16.
 */
#include "common/file_path.h"
#include "common/wide_path.h"

#include <windows.h>

const char PathSeparator = '\\';
const char* const PathSeparators = "\\/";

std::wstring WidePath(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // The first call only counts the UTF-16 units; the second call fills that many.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}
