#pragma once
#include <string>
#include <vector>

#include <wx/string.h>

class wxProcess;

namespace starter {

// The program files that starter names are Windows file names ("Fetchora.exe", "Varpick.exe").
// This is the one place that turns them into what the platform runs and starts them; each platform
// has its side in platform_posix.cpp or platform_windows.cpp.

// The file name of the program called windowsName on this platform: unchanged on Windows, without
// the ".exe" ending elsewhere.
wxString ProgramFileName(const wxString& windowsName);

// True when path is a file this platform can start as a program (on Linux: a regular file with an
// execute bit).
bool CanStartProgram(const wxString& path);

// Starts the program path with one argument per element of arguments, asynchronously: no shell, no
// splitting of an argument at blanks or quotes, empty arguments kept in their place. The end of the
// program reaches process (may be null) on the GUI thread, through wxProcess::OnTerminate with the
// exit code. Gives the process id; a program that cannot be started is reported through the
// toolkit's log and gives 0, and no end event follows.
long StartProgram(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process);
// The platform's part of StartProgram, for a program that CanStartProgram accepted.
long StartProcess(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process);

// The command-line arguments after the program name, as the file system's paths. On Linux main
// keeps their bytes with KeepCommandLine before the toolkit converts them, since the toolkit drops
// an argument the locale cannot decode, which still names a file. On Windows they come from the
// toolkit's wide arguments, which are right already, and KeepCommandLine is not needed.
void KeepCommandLine(int argc, const char* const* argv);
std::vector<std::string> CommandLinePaths();

// A path as the user reads it in a message: the file-name encoding, or byte by byte as Latin-1
// when that cannot decode it, so that the name never shows as nothing.
wxString DisplayPath(const std::string& path);

}  // namespace starter
