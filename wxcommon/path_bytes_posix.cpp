// The Linux side of wxcommon/path_bytes.h: paths are the file system's bytes, decoded and encoded
// by the toolkit's file-name conversion.
#include "wxcommon/path_bytes.h"

#include <wx/strconv.h>

std::string ToPathBytes(const wxString& path)
{
    return std::string(path.fn_str());
}

wxString FromPathBytes(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}
