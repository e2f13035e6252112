#include "wxcommon/program_folder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "common/program_files.h"
#include "wxcommon/path_bytes.h"

static wxString& FolderOverride()
{
    static wxString folder;
    return folder;
}

wxString ProgramFolder()
{
    if (!FolderOverride().empty())
        return FolderOverride();
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString ProgramFile(const wxString& name)
{
    return FromPathBytes(ProgramFilePath(name));
}

// Joined as bytes, so the window-free code and the windows name a file the same way.
std::string ProgramFilePath(const wxString& name)
{
    return JoinPath(ToPathBytes(ProgramFolder()), ToPathBytes(name));
}

void SetProgramFolderForTesting(const wxString& folder)
{
    FolderOverride() = folder;
}
