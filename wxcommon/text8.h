#pragma once
#include <optional>
#include <string>

#include <wx/string.h>

// The one conversion between wxString and the 8-bit texts of "pref.set" and the database layer. The
// code page is the one the programs' files have always had on each system: on Windows the system's
// ANSI code page (Windows-1252 on Western systems, Windows-1250 on Central European ones), elsewhere
// Windows-1252. Each platform has its side in text8_posix.cpp or text8_windows.cpp.
wxString FromBytes(const std::string& bytes);
wxString FromBytes(const char* bytes);  // null gives an empty text

// The bytes of text in that code page; none when some character of text has no byte there, so that
// a text is refused rather than stored changed.
std::optional<std::string> ToBytes(const wxString& text);
