#pragma once
#include <string>

#include <wx/string.h>

// The folder of the running executable: both programs keep every fixed file there.
wxString ProgramFolder();
// ProgramFolder() and name joined by JoinPath (common/program_files.h).
wxString ProgramFile(const wxString& name);
// The same as a byte path for the data layer.
std::string ProgramFilePath(const wxString& name);

// Tests run the real application objects on a temporary folder; the programs never call this
// (README: "Test hooks").
void SetProgramFolderForTesting(const wxString& folder);
