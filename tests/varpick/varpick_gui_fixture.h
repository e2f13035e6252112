#pragma once
// Set-up of Varpick's window tests: the real Controller started on a temporary program folder.
//
//   TEST_F(VarpickApp, Something)
//   {
//       ASSERT_TRUE(Start(kRows));          // schema + rows packed as "vars.zerladb", then OnInit
//       View().AvailableList() ...            // drive the window
//   }                                       // TearDown closes the window and runs OnExit
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/generic/aboutdlgg.h>
#include <wx/uiaction.h>

#include "tests/support/app_window_test.h"
#include "varpick/controller.h"
#include "varpick/main_view.h"

struct MenuReports;

// What the About dialog showed, filled in by ExpectAbout.
struct ShownAbout {
    std::string title;                // UTF-8
    std::vector<std::string> texts;   // its static texts and links, in window order (UTF-8)
    std::vector<std::string> buttons;
    int pictures = 0;                 // static bitmaps
    int panes = 0;                    // collapsible panes (licence, credits)
    int count = 0;
};

// Answers the About dialog with OK and notes what it showed.
class ExpectAbout : public wxExpectModalBase<wxGenericAboutDialog, ExpectAbout> {
public:
    explicit ExpectAbout(ShownAbout* record) : shown(record) {}

protected:
    int OnInvoked(wxGenericAboutDialog* dialog) const override;

private:
    ShownAbout* shown;
};

class VarpickApp : public AppWindowTest {
protected:
    void SetUp() override;

    // "vars.zerladb" in the program folder: the schema, then rowsSql, packed with version.
    void WriteDatabase(const std::string& rowsSql, DatabaseVersion version = 7);
    // "pref.set" in the program folder, byte for byte.
    void WritePrefSet(const std::string& bytes);
    // The bytes of "pref.set" now; nullopt when there is none.
    std::optional<std::string> PrefSetBytes() const;
    // Runs the real Controller::OnInit on the program folder and returns its result.
    bool Init() { return RunOnInit(); }
    // WriteDatabase(rowsSql, version), then Init().
    bool Start(const std::string& rowsSql, DatabaseVersion version = 7);

    varpick::Controller& App() const;
    varpick::MainView& View() const;  // only after a successful Init

    // Sends a command event of type and id from the window with that id (a button) or else from the
    // main window; unhandled there, it reaches the Controller as the toolkit passes it on.
    void SendCommand(wxEventType type, int id);
    // Item activation (double click or Enter) on the row of id.
    void Activate(varpick::VariableList* list, VariableId id);
    // Menu event of a Models menu item (it is checked first, as the toolkit does).
    void PickModel(ModelNumber model);
    // The model of the checked Models menu item, or -1.
    ModelNumber CheckedModel() const;

    // The texts of a list in display order (UTF-8), and the ids.
    static std::vector<std::string> Texts(const varpick::VariableList* list);
    static std::vector<VariableId> Ids(const varpick::VariableList* list);
    static std::vector<VariableId> SortedIds(const varpick::VariableList* list);
    // Highlights exactly the rows with these ids, in list order; the others lose their highlight.
    // The control sends its selection events as for a click.
    static void Highlight(varpick::VariableList* list, const std::vector<VariableId>& ids);

    // Status bar field i of the main window.
    std::string StatusField(int i) const;

    // At the window's least size, every shown control lies inside the client area with at least its
    // least size, buttons and labels with their best size, and the lists show rows enough.
    void ExpectContentHasItsRoom() const;

    // Model 1 of LongInformationRows: variable 10 has short texts, 11 and 12 a description of 300
    // characters and 20 and 60 choices of about 40 characters, as alarm and operating-mode lists have.
    static std::string LongInformationRows();
    // After Start(LongInformationRows()): at the window's least size and at a larger one, clicks on
    // these variables leave the lists, buttons and labels where the short texts have them, the clicked
    // row in view, and the texts whole, the rest of them reached by scrolling. With shots saves the
    // window's content at the least size (SaveShot) as <shots>-20-values and <shots>-60-values.
    void ExpectLongInformationTextsKeepTheLayout(const std::string& shots = "");

    // Real input. ShowForInput raises the main window and waits until it takes input; the other
    // calls only send the input: the caller waits on what it is meant to change.
    void ShowForInput();
    // The screen position of a row's text, 20 pixels in.
    static wxPoint RowPoint(const varpick::VariableList* list, VariableId id);
    // A click on the row of id, with Shift, Ctrl (wxMOD_SHIFT, wxMOD_CONTROL) or none held down.
    void ClickRow(const varpick::VariableList* list, VariableId id, int modifiers = wxMOD_NONE);
    // A key press (with modifiers held) to the active window.
    void PressKey(int key, int modifiers = wxMOD_NONE);
    // The pointer over the main window's available list, where the keys then go.
    void PointAtMainWindow();

    // The main window's menus driven by the keyboard, as a user without a mouse does: opens the menu
    // bar's menu at menuIndex, moves the highlight down to the item with itemId and presses finalKey
    // (Enter chooses the item, Escape closes the menu); whileHighlighted runs just before that key,
    // with the item highlighted. Each step waits for the toolkit's report of the one before. Returns
    // once the menu has closed (a chosen item's command may still be on its way: see MenuCommands).
    void UseMenuItem(std::size_t menuIndex, int itemId, int finalKey,
                     const std::function<void()>& whileHighlighted = {});
    // Help "About Varpick" chosen with the keyboard; what the About dialog showed.
    ShownAbout ChooseAbout();
    // How many menu commands the main window has passed on since the first UseMenuItem.
    int MenuCommands() const;

    wxUIActionSimulator sim;

private:
    std::shared_ptr<MenuReports> menuReports;  // from the first UseMenuItem on
};
