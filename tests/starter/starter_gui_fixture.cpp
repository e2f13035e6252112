#include "tests/starter/starter_gui_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#else
#include <sys/wait.h>
#endif

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "common/program_files.h"
#include "starter/platform.h"
#include "tests/starter/starter_test_data.h"
#include "tests/support/environment.h"
#include "wxcommon/program_folder.h"

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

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
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != GetCurrentProcessId())
            continue;
        bool ours = false;
        for (const std::wstring& name : started)
            ours = ours || _wcsicmp(entry.szExeFile, name.c_str()) == 0;
        const HANDLE process = ours ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID) : nullptr;
        DWORD code = 0;
        found = process && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
#else
    siginfo_t info{};
    // WNOWAIT leaves an ended child for the toolkit to collect; ECHILD means there is none.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
#endif
}

std::vector<std::string> Messages(const std::vector<ShownMessage>& shown)
{
    std::vector<std::string> messages;
    for (const ShownMessage& box : shown)
        messages.push_back(box.message);
    return messages;
}

int ExpectBox::OnInvoked(wxMessageDialog* dialog) const
{
    const wxWindow* top = wxTheApp->GetTopWindow();
    shown->push_back({Utf8(dialog->GetMessage()), Utf8(dialog->GetCaption()), dialog->GetMessageDialogStyle(),
                      top && top->IsShown()});
    if (dialog->GetMessageDialogStyle() & wxYES_NO) {
        switch (questionAnswer) {
        case wxYES:
            return wxID_YES;
        case wxCANCEL:
            return wxID_CANCEL;
        default:
            return wxID_NO;
        }
    }
    return wxID_OK;
}

int ExpectPassword::OnInvoked(wxPasswordEntryDialog* dialog) const
{
    shown->caption = Utf8(dialog->GetTitle());
    // The prompt's message is its static text, the entry its text control.
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            shown->message += Utf8(label->GetLabel());
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            shown->masked = text->HasFlag(wxTE_PASSWORD);
    }
    ++shown->count;
    dialog->SetValue(typed);
    return id;
}

void StarterApp::SetUp()
{
    SetProgramFolder(folder.Path());
}

void StarterApp::TearDown()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    YieldUI();
    if (started)
        App().OnExit();
    started = false;
    App().argc = 0;
    SetProgramFolderForTesting(wxString());
}

void StarterApp::SetProgramFolder(const std::string& path)
{
    programFolder = path;
    // The translation catalogs of the build, as they lie beside a real program.
    const std::filesystem::path built = std::filesystem::path(ZERLA_BUILT_PROGRAM_FOLDER) / "lang";
    std::error_code ignored;
    if (std::filesystem::exists(built, ignored))
        LinkOrCopyFolder(built, std::filesystem::u8path(path) / "lang");
    SetProgramFolderForTesting(wxString::FromUTF8(path));
}

std::string StarterApp::File(const std::string& name) const
{
    return JoinPath(programFolder, name);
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
    std::filesystem::copy_file(ZERLA_FAKE_PROGRAM, std::filesystem::u8path(path),
                               std::filesystem::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "cannot copy the fake program to " << path << ": " << error.message();
    WriteBytes(path + ".orders", orders + "\n");
}

std::string StarterApp::ProgramPath(const std::string& windowsName) const
{
    return File(ProgramFileName(wxString::FromUTF8(windowsName)).utf8_string());
}

bool StarterApp::Start(const std::vector<std::string>& arguments)
{
    argumentStore = {File("starter")};
    argumentStore.insert(argumentStore.end(), arguments.begin(), arguments.end());
    argumentPointers.clear();
    for (std::string& argument : argumentStore)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    App().argc = static_cast<int>(argumentStore.size());
    App().argv.Init(App().argc, argumentPointers.data());
    KeepCommandLine(App().argc, argumentPointers.data());  // as main does before the toolkit starts
    started = true;
    return App().OnInit();
}

bool StarterApp::StartInLanguage(const char* locale)
{
    const char* names[] = {"LANGUAGE", "LC_ALL", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        saved.push_back(Environment(name));
        SetEnvironment(name, locale);
    }
    const bool result = Start();
    for (std::size_t i = 0; i < saved.size(); ++i)
        SetEnvironment(names[i], saved[i]);
    return result;
}

Controller& StarterApp::App() const
{
    // The test program's application object is a Controller (gui_main.cpp).
    return *static_cast<Controller*>(wxApp::GetInstance());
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

