#include "starter/platform.h"

#include <wx/intl.h>
#include <wx/log.h>

#include "wxcommon/path_bytes.h"

namespace starter {

long StartProgram(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process)
{
    // Without this test a missing program would still give a child process on Linux, which ends at
    // once with -1 and so looks like a program that ran and failed.
    if (!CanStartProgram(path)) {
        wxLogError(_("Couldn't start the program \"%s\"."), path);
        return 0;
    }
    return StartProcess(path, arguments, process);
}

wxString DisplayPath(const std::string& path)
{
    wxString shown = FromPathBytes(path);
    if (shown.empty() && !path.empty())
        shown = wxString(path.c_str(), wxConvISO8859_1);
    return shown;
}

}  // namespace starter
