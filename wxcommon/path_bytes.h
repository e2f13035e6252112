#pragma once
#include <string>

#include <wx/string.h>

// Between a toolkit path and the byte path of the window-free code (common/file_path.h): the file
// system's bytes on Linux, UTF-8 on Windows.
std::string ToPathBytes(const wxString& path);
wxString FromPathBytes(const std::string& path);
