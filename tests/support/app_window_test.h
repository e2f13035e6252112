#pragma once
// Shared set-up of both programs' window tests: the test program's application object (the
// program's real Controller, see each gui_main.cpp) started on a temporary program folder that holds
// the build's translation catalogs. Each program's fixture derives from AppWindowTest and adds what
// is its own: how it starts, and the helpers that drive its windows.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture_db.h"
#include "tests/support/gui_testing.h"

// The program folder of the build (its "bin" folder): the built programs and their catalogs.
std::string BuiltProgramFolder();

// UTF-8 bytes of a wxString, for readable comparisons.
std::string Utf8(const wxString& text);

// What a message box showed, filled in by ExpectMessage.
struct ShownMessage {
    std::string message;  // UTF-8
    std::string caption;  // UTF-8
    long style = 0;
    bool mainWindowShown = false;  // the application's top window was on screen under the box
    int count = 0;                 // how many boxes this record has taken
};

// The messages of the boxes, in the order shown.
std::vector<std::string> Messages(const std::vector<ShownMessage>& shown);

// Answers one message box: a question (Yes and No) with answer, which is wxYES, wxNO or wxCANCEL (what
// GTK gives for Escape and the close box); any other box with OK. What the box showed goes into one
// record, which then holds the last box, or is appended to a list:
//   ShownMessage box;
//   wxTEST_DIALOG(DoSomething(), ExpectMessage(&box));
//   EXPECT_EQ("Couldn't find database file", box.message);
//
//   std::vector<ShownMessage> shown;
//   wxTEST_DIALOG(DoMore(), ExpectMessage(&shown, wxNO), ExpectMessage(&shown).Optional());
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(ShownMessage* shown, int answer = wxOK);
    explicit ExpectMessage(std::vector<ShownMessage>* shown, int answer = wxOK);

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    ShownMessage* last = nullptr;
    std::vector<ShownMessage>* all = nullptr;
    int questionAnswer;
};

class AppWindowTest : public testing::Test {
protected:
    // The temporary folder becomes the program folder.
    void SetUp() override;
    // Every window goes, whether or not a test closed it already; after a start the application's own
    // clean-up runs; the language environment and the program folder are put back.
    void TearDown() override;

    // The program folder of the next start, with the build's catalogs linked in as "lang".
    void SetProgramFolder(const std::string& path);
    const std::string& ProgramFolderPath() const { return programFolder; }
    // A file of the program folder.
    std::string File(const std::string& name) const;

    // The language environment (LANGUAGE, LC_ALL, LANG) of the next start; "C" unless a test sets it.
    void SetLanguage(const std::string& value) { language = value; }

    // Runs the application object's OnInit in the language environment and returns its result.
    bool RunOnInit();

    TempFolder folder;

private:
    std::string programFolder;
    std::string language = "C";
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
    bool started = false;
};
