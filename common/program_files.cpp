/*
 * Joins a folder and a name, adding a separator only where none is present.
 */
#include "common/program_files.h"

#include <cstring>

#include "common/file_path.h"

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // Example: "lang/" with "x" gives "lang/x".
    if (folder.empty() || std::strchr(PathSeparators, folder.back()))
        return folder + name;
    return folder + PathSeparator + name;
}
