/*
 * Converts between toolkit paths and byte paths, choosing the encoding at compile time: UTF-8 on
 * Windows, the toolkit's file-name conversion elsewhere.
 */
#include "wxcommon/path_bytes.h"

#include <wx/strconv.h>

#ifdef _WIN32
std::string ToPathBytes(const wxString& path)
{
    return path.utf8_string();
}

wxString FromPathBytes(const std::string& path)
{
    return wxString::FromUTF8(path);
}
#else
std::string ToPathBytes(const wxString& path)
{
    return std::string(path.fn_str());
}

wxString FromPathBytes(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}
#endif
