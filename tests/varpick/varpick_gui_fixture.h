#pragma once
// Shared set-up of Varpick's window tests: the real Controller started on a temporary program folder.
//
//   TEST_F(VarpickApp, Something)
//   {
//       ASSERT_TRUE(Start(kRows));          // schema + rows packed as "vars.zerladb", then OnInit
//       View().AvailableList() ...            // drive the window
//   }                                       // TearDown closes the window and runs OnExit
#include <optional>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "tests/support/fixture_db.h"
#include "tests/support/gui_testing.h"
#include "varpick/controller.h"
#include "varpick/main_view.h"

class VariableList;

// The program folder of the build (its "bin" folder): the built program and its catalogs.
std::string BuiltProgramFolder();

// What a message box showed, filled in by ExpectMessage.
struct ShownMessage {
    wxString message;
    wxString caption;
    long style = 0;
    int count = 0;  // how many boxes this record has answered
};

// Answers a message box with answer and records its message, caption and style into *shown:
//   ShownMessage box;
//   wxTEST_DIALOG(DoSomething(), ExpectMessage(&box, wxOK));
//   EXPECT_EQ("Couldn't find database file", box.message);
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(ShownMessage* shown, int answer = wxOK);

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    ShownMessage* shown;
    int answer;
};

class VarpickApp : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "vars.zerladb" in the program folder: the schema, then rowsSql, packed with version.
    void WriteDatabase(const std::string& rowsSql, DatabaseVersion version = 7);
    // "pref.set" in the program folder, byte for byte.
    void WritePrefSet(const std::string& bytes);
    // The bytes of "pref.set" now; nullopt when there is none.
    std::optional<std::string> PrefSetBytes() const;
    // A file of the program folder.
    std::string File(const std::string& name) const { return folder.File(name); }

    // The language environment (LANGUAGE, LC_ALL, LANG) for the next Init; "C" unless a test sets it.
    // TearDown restores the environment.
    void SetLanguage(const std::string& value) { language = value; }

    // Runs the real Controller::OnInit on the program folder and returns its result.
    bool Init();
    // WriteDatabase(rowsSql, version), then Init().
    bool Start(const std::string& rowsSql, DatabaseVersion version = 7);

    Controller& App() const;
    MainView& View() const;  // only after a successful Init

    // Sends a command event of type and id from the window with that id (a button) or else from the
    // main window; unhandled there, it reaches the Controller as the toolkit passes it on.
    void SendCommand(wxEventType type, int id);
    // Item activation (double click or Enter) on the row of id.
    void Activate(VariableList* list, VariableId id);
    // Menu event of a Models menu item (it is checked first, as the toolkit does).
    void PickModel(ModelNumber model);

    // The texts of a list in display order (UTF-8), and the ids.
    static std::vector<std::string> Texts(const VariableList* list);
    static std::vector<VariableId> Ids(const VariableList* list);
    static std::vector<VariableId> SortedIds(const VariableList* list);
    // Highlights exactly the rows with these ids, in list order; the others lose their highlight.
    // The control sends its selection events as for a click.
    static void Highlight(VariableList* list, const std::vector<VariableId>& ids);

    // Status bar field i of the main window.
    std::string StatusField(int i) const;

    // Real input. ShowForInput raises the main window and waits until it is on the screen; the other
    // calls only send the input: the caller waits on what it is meant to change.
    void ShowForInput();
    // The screen position of a row's text, 20 pixels in.
    static wxPoint RowPoint(const VariableList* list, VariableId id);
    // A click on the row of id, with Shift, Ctrl (wxMOD_SHIFT, wxMOD_CONTROL) or none held down.
    void ClickRow(const VariableList* list, VariableId id, int modifiers = wxMOD_NONE);
    // A key press (with modifiers held) to the window under the pointer.
    void PressKey(int key, int modifiers = wxMOD_NONE);

    TempFolder folder;
    wxUIActionSimulator sim;

private:
    std::string language = "C";
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
    bool started = false;
};

// UTF-8 bytes of a wxString, for readable comparisons.
std::string Utf8(const wxString& text);
