#include "wxcommon/program_folder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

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
    return ProgramFolder() + wxFileName::GetPathSeparator() + name;
}

std::string ProgramFilePath(const wxString& name)
{
    return ToPathBytes(ProgramFile(name));
}

void SetProgramFolderForTesting(const wxString& folder)
{
    FolderOverride() = folder;
}
