/*
 * Bodies of the window-test fixture: it writes the files starter reads into the test's program
 * folder, hands Controller::OnInit a made-up command line, answers the password prompt and sends
 * button clicks to the main window. Start keeps the argument strings and their pointer array in
 * fixture members, and App().argv and KeepCommandLine receive their data. HasChildProcess tells a
 * test whether an action started a program, using a process snapshot on Windows and a wait that
 * consumes nothing elsewhere.
 */
#include "tests/starter/starter_gui_fixture.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#else
#include <sys/wait.h>
#endif

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/program_files.h"
#include "starter/platform.h"
#include "tests/starter/starter_test_data.h"

bool HasChildProcess()
{
#ifdef _WIN32
    // A started program is a running process whose parent is this one. Wine's own helpers (its
    // desktop, for one) may be children too, so only the programs starter starts count; one that has
    // ended but whose handle the toolkit still holds counts no longer.
    const std::vector<std::wstring> started = {L"Fetchora.exe", L"Trekka.exe", L"Glimra.exe", L"Tunvik.exe",
                                               L"Varpick.exe"};
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    // found is part of the loop condition, so the scan ends at the first running child it accepts.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != GetCurrentProcessId())
            continue;
        bool ours = false;
        for (const std::wstring& name : started)
            ours = ours || _wcsicmp(entry.szExeFile, name.c_str()) == 0;
        // Only children with a listed file name, matched without regard to case, are opened; a
        // failed open leaves a null handle and counts as not found.
        const HANDLE process = ours ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID) : nullptr;
        DWORD code = 0;
        found = process && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
#else
    // info is never read: with WNOHANG, waitid returns 0 for a child still running as well as for
    // one that has ended, so the return value alone answers.
    siginfo_t info{};
    // WNOWAIT leaves an ended child for the toolkit to collect; ECHILD means there is none.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
#endif
}

int ExpectPassword::OnInvoked(wxPasswordEntryDialog* dialog) const
{
    shown->caption = Utf8(dialog->GetTitle());
    // The prompt's message is its static text, the entry its text control.
    for (wxWindow* child : dialog->GetChildren()) {
        // Every static text is appended with no separator, and masked is taken from the last text
        // control seen.
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            shown->message += Utf8(label->GetLabel());
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            shown->masked = text->HasFlag(wxTE_PASSWORD);
    }
    ++shown->count;
    // The typed text is set before id is returned, and id becomes the prompt's result, so the code
    // under test reads the text as if it had been typed.
    dialog->SetValue(typed);
    return id;
}

void StarterApp::SetUp()
{
    AppWindowTest::SetUp();
}

void StarterApp::TearDown()
{
    AppWindowTest::TearDown();
    App().argc = 0;
}

void StarterApp::WriteDatabase(DatabaseVersion version)
{
    WritePackedDatabase(File("vars.zerladb"), "", version);
}

void StarterApp::WritePrefSet(const std::string& server, int port, int logonType, const std::string& user,
                              const std::string& password)
{
    WriteBytes(File("pref.set"), PrefSetLines(server, port, logonType, user, password));
}

void StarterApp::WriteProgram(const std::string& windowsName, const std::string& orders)
{
    const std::string path = ProgramPath(windowsName);
    std::error_code error;
    // u8path reads the path as UTF-8, so names with non-ASCII characters get their right file
    // name; an earlier copy is overwritten.
    std::filesystem::copy_file(ZERLA_FAKE_PROGRAM, std::filesystem::u8path(path),
                               std::filesystem::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "cannot copy the fake program to " << path << ": " << error.message();
    // The orders go beside the program as path plus ".orders", with a newline added so the last
    // order, such as "exit 7", also ends its line.
    WriteBytes(path + ".orders", orders + "\n");
}

std::string StarterApp::ProgramPath(const std::string& windowsName) const
{
    // ProgramFileName gives this platform's file name, for example Fetchora for Fetchora.exe on
    // Linux, and File places it in the program folder.
    return File(starter::ProgramFileName(wxString::FromUTF8(windowsName)).utf8_string());
}

std::vector<std::string> StarterApp::RecordedArguments(const std::string& name) const
{
    if (!PathExists(File(name)))
        return {};
    std::vector<std::string> arguments;
    const std::string bytes = ReadBytes(File(name));
    // Each argument is followed by a NUL, so empty ones survive: the bytes a, NUL, NUL, b, NUL
    // give "a" from 0, "" from 2 and "b" from 3, and then start 5 equals the size.
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\0', start);
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

bool StarterApp::Start(const std::vector<std::string>& arguments)
{
    argumentStore = {File("starter")};
    argumentStore.insert(argumentStore.end(), arguments.begin(), arguments.end());
    argumentPointers.clear();
    // Pointers are taken only after argumentStore is complete, because a later insert could
    // reallocate it and move the strings' characters.
    for (std::string& argument : argumentStore)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    App().argc = static_cast<int>(argumentStore.size());
    App().argv.Init(App().argc, argumentPointers.data());
    starter::KeepCommandLine(App().argc, argumentPointers.data());  // as main does before the toolkit starts
    return RunOnInit();
}

bool StarterApp::StartInLanguage(const char* locale)
{
    SetLanguage(locale);
    return Start();
}

starter::Controller& StarterApp::App() const
{
    // The test program's application object is a Controller (gui_main.cpp).
    return *static_cast<starter::Controller*>(wxApp::GetInstance());
}

std::string StarterApp::VersionLabel() const
{
    return Utf8(View().VersionLabel()->GetLabel());
}

void StarterApp::Click(int id)
{
    wxWindow* button = View().FindWindow(id);
    ASSERT_NE(nullptr, button);
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);  // unhandled by the window, it reaches the Controller
}

