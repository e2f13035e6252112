// The Windows side of wxcommon/path_bytes.h: byte paths are UTF-8.
#include "wxcommon/path_bytes.h"

std::string ToPathBytes(const wxString& path)
{
    return path.utf8_string();
}

wxString FromPathBytes(const std::string& path)
{
    return wxString::FromUTF8(path);
}
