/*
 * Without drive letters there is nothing to search here, so the mounts file decides.
 */
#include "varpick/removable_drive.h"

namespace varpick {

std::optional<std::string> SearchDriveLetters()
{
    return std::nullopt;
}

}  // namespace varpick
