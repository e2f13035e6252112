#pragma once
#include <vector>

#include <wx/string.h>

class wxProcess;

// The program files that starter names are Windows file names ("Fetchora.exe", "Varpick.exe").
// This is the one place that turns them into what the platform runs and starts them.

// The file name of the program called windowsName on this platform: unchanged on Windows, without
// the ".exe" ending elsewhere.
wxString ProgramFileName(const wxString& windowsName);

// True when path is a file this platform can start as a program (on Linux: a regular file with an
// execute bit).
bool CanStartProgram(const wxString& path);

// Starts the program path with one argument per element of arguments, asynchronously: no shell, no
// splitting of an argument at blanks or quotes, empty arguments kept in their place. The end of the
// program reaches process (may be null). A program that cannot be started is reported through the
// toolkit's log and gives 0, and no end event follows.
long StartProgram(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process);
