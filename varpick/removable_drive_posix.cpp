#include "varpick/removable_drive.h"

std::optional<std::string> SearchDriveLetters()
{
    return std::nullopt;
}
