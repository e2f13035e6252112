#include "starter/platform.h"

#include <utility>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "wxcommon/path_bytes.h"

wxString ProgramFileName(const wxString& windowsName)
{
#ifdef __WINDOWS__
    return windowsName;
#else
    wxString name = windowsName;
    name.EndsWith(".exe", &name);
    return name;
#endif
}

bool CanStartProgram(const wxString& path)
{
#ifdef __WINDOWS__
    return wxFileExists(path);
#else
    return wxFileExists(path) && wxFileName::IsFileExecutable(path);
#endif
}

long StartProgram(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process)
{
    // Without this test a missing program would still give a child process here, which ends at
    // once with -1 and so looks like a program that ran and failed.
    if (!CanStartProgram(path)) {
        wxLogError(_("Couldn't start the program \"%s\"."), path);
        return 0;
    }
    std::vector<const wchar_t*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(path.wc_str());
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC, process);
}

#ifdef _WIN32
void KeepCommandLine(int, const char* const*) {}

std::vector<std::string> CommandLinePaths()
{
    std::vector<std::string> paths;
    for (int i = 1; i < wxTheApp->argc; ++i)
        paths.push_back(ToPathBytes(wxTheApp->argv[i]));
    return paths;
}
#else
namespace {

std::vector<std::string>& KeptArguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

void KeepCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    KeptArguments() = std::move(arguments);
}

std::vector<std::string> CommandLinePaths()
{
    return KeptArguments();
}
#endif

wxString DisplayPath(const std::string& path)
{
    wxString shown = FromPathBytes(path);
    if (shown.empty() && !path.empty())
        shown = wxString(path.c_str(), wxConvISO8859_1);
    return shown;
}
