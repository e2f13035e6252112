/*
 * Support for window tests: it finds the build's program folder from the test executable, records
 * and answers message boxes through wxWidgets' modal-dialog expectations, and gives the fixture
 * its set-up and tear-down. SetUp points the program folder at the fixture's temporary folder.
 * RunOnInit saves and overrides the language variables before it starts the application. TearDown
 * destroys the windows, runs OnExit only after a start, and restores the saved environment and the
 * program folder.
 */
#include "tests/support/app_window_test.h"

#include <filesystem>
#include <iterator>

#include <wx/app.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include "common/program_files.h"
#include "tests/support/environment.h"
#include "wxcommon/program_folder.h"

std::string BuiltProgramFolder()
{
    // Test programs lie in <build>/tests/bin, the program folder is <build>/bin.
    const std::filesystem::path tests =
        std::filesystem::u8path(wxStandardPaths::Get().GetExecutablePath().utf8_string()).parent_path();
    // Two levels up from <build>/tests/bin is <build>, so /b/tests/bin/app_test gives /b/bin.
    return (tests.parent_path().parent_path() / "bin").u8string();
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::vector<std::string> Messages(const std::vector<ShownMessage>& shown)
{
    std::vector<std::string> messages;
    for (const ShownMessage& box : shown)
        messages.push_back(box.message);
    return messages;
}

ExpectMessage::ExpectMessage(ShownMessage* shown, int answer) : last(shown), questionAnswer(answer) {}

ExpectMessage::ExpectMessage(std::vector<ShownMessage>* shown, int answer) : all(shown), questionAnswer(answer) {}

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const
{
    const wxWindow* top = wxTheApp->GetTopWindow();
    ShownMessage box{Utf8(dialog->GetMessage()), Utf8(dialog->GetCaption()), dialog->GetMessageDialogStyle(),
                     top && top->IsShown(), 1};
    // A single record is overwritten by each box but keeps a running count, so after three boxes
    // count is 3 and the other fields hold the third box.
    if (last) {
        box.count += last->count;
        *last = box;
    } else {
        all->push_back(box);
    }
    // A box without Yes and No gets OK, whatever answer was given.
    if (!(box.style & wxYES_NO))
        return wxID_OK;
    switch (questionAnswer) {
    case wxYES: return wxID_YES;
    case wxNO: return wxID_NO;
    case wxCANCEL: return wxID_CANCEL;
    // The default wxOK on a question fails the test, but Cancel is still returned so that the
    // dialog closes.
    default:
        ADD_FAILURE() << "a question needs the answer wxYES, wxNO or wxCANCEL: " << box.message;
        return wxID_CANCEL;
    }
}

static const char* const kLanguageVariables[] = {"LANGUAGE", "LC_ALL", "LANG"};

void AppWindowTest::SetUp()
{
    SetProgramFolder(folder.Path());
}

void AppWindowTest::TearDown()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    // Destroy on a top-level window is deferred, so the yield lets the windows go before OnExit
    // runs.
    YieldUI();
    if (started)
        wxTheApp->OnExit();
    started = false;
    for (const auto& [name, value] : savedEnvironment)
        SetEnvironment(name, value);
    savedEnvironment.clear();
    language = "C";
    SetProgramFolderForTesting(wxString());
}

void AppWindowTest::SetProgramFolder(const std::string& path)
{
    programFolder = path;
    // The translation catalogs of the build, as they lie beside a real program.
    const std::filesystem::path built = std::filesystem::u8path(BuiltProgramFolder()) / CatalogFolderName;
    std::error_code ignored;
    if (std::filesystem::exists(built, ignored))
        LinkOrCopyFolder(built, std::filesystem::u8path(path) / CatalogFolderName);
    SetProgramFolderForTesting(wxString::FromUTF8(path));
}

std::string AppWindowTest::File(const std::string& name) const
{
    return JoinPath(programFolder, name);
}

bool AppWindowTest::RunOnInit()
{
    for (const char* name : kLanguageVariables) {
        // Only the first start saves the originals; a later start in the same test would otherwise
        // save the values this loop had set.
        if (savedEnvironment.size() < std::size(kLanguageVariables))
            savedEnvironment.emplace_back(name, Environment(name));
        SetEnvironment(name, language);
    }
    started = true;
    return wxTheApp->OnInit();
}
