#pragma once
#include <string>

#include <wx/string.h>

// The one conversion between the 8-bit byte texts of the data layer (Windows-1252) and wxString.
wxString FromBytes(const std::string& bytes);
wxString FromBytes(const char* bytes);  // null gives an empty text
std::string ToBytes(const wxString& text);  // characters outside Windows-1252 become '?'
