#include "common/file_path.h"

const char PathSeparator = '/';
const char* const PathSeparators = "/";

FileHandle OpenFile(const std::string& path, const char* mode)
{
    return FileHandle(std::fopen(path.c_str(), mode));
}
