#include "tests/starter/starter_gui_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>

#include "starter/platform.h"
#include "tests/starter/starter_test_data.h"
#include "wxcommon/program_folder.h"

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

bool HasChildProcess()
{
    siginfo_t info{};
    // WNOWAIT leaves an ended child for the toolkit to collect; ECHILD means there is none.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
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
    Controller& app = App();
    app.frame = nullptr;
    app.tools.clear();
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
        std::filesystem::create_directory_symlink(built, std::filesystem::path(path) / "lang", ignored);
    SetProgramFolderForTesting(wxString::FromUTF8(path));
}

std::string StarterApp::File(const std::string& name) const
{
    return programFolder + "/" + name;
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

void StarterApp::WriteScript(const std::string& name, const std::string& body)
{
    WriteBytes(File(name), "#!/bin/bash\n" + body);
    chmod(File(name).c_str(), 0755);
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
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        setenv(name, locale, 1);
    }
    const bool result = Start();
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
    return result;
}

Controller& StarterApp::App() const
{
    // The test program's application object is a Controller (gui_main.cpp).
    return *static_cast<Controller*>(wxApp::GetInstance());
}

std::string StarterApp::VersionLabel() const
{
    return Utf8(View().versionLabel->GetLabel());
}

void StarterApp::Click(int id)
{
    wxWindow* button = View().FindWindow(id);
    ASSERT_NE(nullptr, button);
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);  // unhandled by the window, it reaches the Controller
}

