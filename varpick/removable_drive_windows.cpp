/*
 * Feeds the system's logical drive mask and its drive type query for each root into
 * FirstRemovableDriveRoot.
 */
#include "varpick/removable_drive.h"

#include <windows.h>

namespace varpick {

std::optional<std::string> SearchDriveLetters()
{
    return FirstRemovableDriveRoot(GetLogicalDrives(),
                                   [](const std::string& root) { return GetDriveTypeA(root.c_str()); });
}

}  // namespace varpick
