// The Linux side of starter/platform.h: programs by their names without ".exe", started with the
// toolkit's argument-vector execution, and the command line kept as bytes.
#include "starter/platform.h"

#include <utility>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace starter {

wxString ProgramFileName(const wxString& windowsName)
{
    wxString name = windowsName;
    name.EndsWith(".exe", &name);
    return name;
}

bool CanStartProgram(const wxString& path)
{
    return wxFileExists(path) && wxFileName::IsFileExecutable(path);
}

long StartProcess(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process)
{
    // The arguments reach the program's argv as they are: no shell and no command text between.
    std::vector<const wchar_t*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(path.wc_str());
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC, process);
}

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

}  // namespace starter
