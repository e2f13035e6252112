// The Windows side of starter/platform.h: programs by their own names, started with CreateProcessW
// on a command line that the program's C runtime splits back into the very arguments, and the
// command line from the toolkit's wide arguments.
#include "starter/platform.h"

#include <windows.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/process.h>

#include "common/wide_path.h"
#include "starter/windows_command_line.h"
#include "wxcommon/path_bytes.h"

namespace starter {

wxString ProgramFileName(const wxString& windowsName)
{
    return windowsName;
}

bool CanStartProgram(const wxString& path)
{
    return wxFileExists(path);
}

namespace {

// One started program whose end goes to a process object, as the toolkit's own execution would give
// it. A thread of its own waits for the process and only queues the rest to the GUI thread, where
// the process object gets the end through OnTerminate.
class EndWatch {
public:
    // Takes the process handle; false (the handle closed) when no thread can wait for it.
    static bool Start(HANDLE process, DWORD pid, wxProcess* handler)
    {
        auto* watch = new EndWatch(process, pid, handler);
        watch->thread = CreateThread(nullptr, WaitStackSize, &EndWatch::Wait, watch, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                     nullptr);
        if (watch->thread)
            return true;
        delete watch;
        return false;
    }

    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

private:
    // The thread only waits and queues: a small stack will do.
    static constexpr SIZE_T WaitStackSize = 64 * 1024;

    EndWatch(HANDLE processHandle, DWORD processId, wxProcess* processObject)
        : process(processHandle), pid(processId), handler(processObject)
    {
    }

    ~EndWatch()
    {
        if (thread) {
            WaitForSingleObject(thread, INFINITE);  // it has queued Finish and is ending
            CloseHandle(thread);
        }
        CloseHandle(process);
    }

    static DWORD WINAPI Wait(void* context)
    {
        auto* watch = static_cast<EndWatch*>(context);
        WaitForSingleObject(watch->process, INFINITE);
        if (wxTheApp)
            wxTheApp->CallAfter([watch] { watch->Finish(); });
        return 0;
    }

    void Finish()
    {
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        wxProcess* const ended = handler;
        const int endedPid = static_cast<int>(pid);
        delete this;
        // The exit code is the program's signed 32-bit number.
        ended->OnTerminate(endedPid, static_cast<int>(code));
    }

    HANDLE process;
    DWORD pid;
    wxProcess* handler;
    HANDLE thread = nullptr;
};

}  // namespace

long StartProcess(const wxString& path, const std::vector<wxString>& arguments, wxProcess* process)
{
    std::vector<std::string> texts;
    for (const wxString& argument : arguments)
        texts.push_back(argument.utf8_string());
    const std::wstring program = WidePath(ToPathBytes(path));
    std::wstring line = WidePath(WindowsCommandLine(ToPathBytes(path), texts));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        wxLogSysError(_("Couldn't start the program \"%s\"."), path);
        return 0;
    }
    CloseHandle(started.hThread);
    if (!process) {
        CloseHandle(started.hProcess);
        return static_cast<long>(started.dwProcessId);
    }
    if (!EndWatch::Start(started.hProcess, started.dwProcessId, process)) {
        // The program runs, but its end could never arrive: reported as a start that failed.
        wxLogSysError(_("Couldn't start the program \"%s\"."), path);
        return 0;
    }
    process->SetPid(static_cast<long>(started.dwProcessId));
    return static_cast<long>(started.dwProcessId);
}

void KeepCommandLine(int, const char* const*) {}

std::vector<std::string> CommandLinePaths()
{
    std::vector<std::string> paths;
    for (int i = 1; i < wxTheApp->argc; ++i)
        paths.push_back(ToPathBytes(wxTheApp->argv[i]));
    return paths;
}

}  // namespace starter
