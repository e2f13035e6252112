#include "wxcommon/path_bytes.h"

#include <wx/strconv.h>

std::string ToPathBytes(const wxString& path)
{
#ifdef __WINDOWS__
    return path.utf8_string();
#else
    return std::string(path.fn_str());
#endif
}

wxString FromPathBytes(const std::string& path)
{
#ifdef __WINDOWS__
    return wxString::FromUTF8(path);
#else
    return wxString(path.c_str(), *wxConvFileName);
#endif
}
