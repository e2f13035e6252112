#include "common/program_files.h"

std::string JoinPath(const std::string& folder, const std::string& name)
{
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    if (folder.empty() || folder.back() == separator)
        return folder + name;
    return folder + separator + name;
}
