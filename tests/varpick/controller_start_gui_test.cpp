// Start-up and exit of the real application object, and its own handlers.
#include <filesystem>
#include <functional>

#include <wx/menu.h>
#include <wx/stattext.h>

#include "tests/support/case_names.h"
#include "tests/support/non_regular_files.h"
#include "tests/varpick/controller_gui_rows.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "varpick/list_drop_target.h"
#include "varpick/program_version.h"
#include "varpick/register_budget.h"
#include "varpick/variable_list.h"
#include "wxcommon/window_size.h"

// Drives the real application object through Init and exit with the fixture's files in place, and
// checks what the user sees at each stage. Start-up needs the database file first: when it is
// missing, or a non-regular entry has its name, Init shows one error box and returns false before
// settings, database or frame exist. With a readable database, the start model comes from the
// first line of pref.set when that names a listed model, and otherwise falls back to model 1 of
// the test rows; pref.set is never written. The About information, the registers-changed event
// that refreshes the Free label, and the three ways to quit, each of which releases database,
// settings and locale, are checked after that.
TEST_F(VarpickApp, MissingDatabaseFileEndsStartWithErrorBoxBeforeReadingPrefSet)
{
    // pref.set names model 2 here, but the error box must come before it is read, so its content
    // cannot change what is shown.
    WritePrefSet("2\r\n");
    ShownMessage box;
    bool initResult = true;
    // wxTEST_DIALOG runs Init while answering the expected modal message box with OK and recording
    // its text into box; an unexpected or missing box fails the test.
    wxTEST_DIALOG(initResult = Init(), ExpectMessage(&box, wxOK));
    EXPECT_FALSE(initResult);
    EXPECT_EQ("Couldn't find database file", box.message);
    EXPECT_EQ("Error", box.caption);
    // The mask keeps only the button and icon bits, so other style flags the box may carry do not
    // matter.
    EXPECT_EQ(wxOK | wxICON_ERROR, box.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK));
    EXPECT_EQ(nullptr, App().Settings());
    EXPECT_EQ(nullptr, App().Database());
    EXPECT_EQ(nullptr, App().Frame());
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

// A folder, FIFO or link to a device named like the database is no database file: the box for a
// missing one, at once.
class NonRegularDatabaseFile : public VarpickApp, public testing::WithParamInterface<NonRegularFileKind> {};

// One case per entry of NonRegularFileKinds, with test names from CaseName.
INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularDatabaseFile, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(NonRegularDatabaseFile, CountsAsMissing)
{
    // make creates the non-regular entry at the database path in place of a file.
    GetParam().make(File("vars.zerladb"));
    ShownMessage box;
    bool initResult = true;
    wxTEST_DIALOG(initResult = Init(), ExpectMessage(&box, wxOK));
    EXPECT_FALSE(initResult);
    EXPECT_EQ("Couldn't find database file", box.message);
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(VarpickApp, DamagedDatabaseStartsWithEmptyListsAndModelsMenu)
{
    // Bytes that cannot be read as a database; start-up still succeeds with an empty window.
    WriteBytes(File("vars.zerladb"), std::string("\x07\x00\x00\x00", 4) + std::string(300, '\x5a'));
    ASSERT_TRUE(Init());
    // -1 is the model id when no model could be chosen.
    EXPECT_EQ(-1, App().ModelId());
    EXPECT_EQ(0, View().AvailableList()->RowCount());
    EXPECT_EQ(0, View().SelectedList()->RowCount());
    EXPECT_EQ(0u, View().ModelsMenu()->GetMenuItemCount());
    EXPECT_TRUE(View().IsShown());
    EXPECT_EQ(&View(), App().GetTopWindow());
    EXPECT_EQ("Varpick", Utf8(View().GetTitle()));
    // The client minimum is compared: the window manager's frame is subtracted, and the 600 by 500
    // target is scaled by FromDIP for the screen's DPI.
    EXPECT_EQ(View().FromDIP(wxSize(600, 500)), View().GetMinSize() - WindowManagerFrame(View()));
    // An empty optional means pref.set does not exist, so start-up created none.
    EXPECT_FALSE(PrefSetBytes());
}

TEST_F(VarpickApp, StartListsLoggableAndWritableVariablesOfTheModelOnce)
{
    // Start writes kControllerRows as the database and runs Init; with no pref.set these rows
    // start on model 1.
    ASSERT_TRUE(Start(kControllerRows));
    EXPECT_EQ(1, App().ModelId());
    // Exact equality with the sorted ids proves each listed variable appears once and that ids of
    // other models, or neither loggable nor writable, are absent.
    EXPECT_EQ((std::vector<VariableId>{100, 101, 102, 103, 105, 106, 108, 109}), SortedIds(View().AvailableList()));
    EXPECT_EQ(0, View().SelectedList()->RowCount());
    EXPECT_EQ("Free: 20/20", Utf8(View().FreeLabel()->GetLabel()));
    // Field 1 shows the highlighted variable's id, so it is empty with nothing highlighted.
    EXPECT_EQ("", StatusField(1));
    EXPECT_TRUE(App().Filter().empty());
    EXPECT_TRUE(App().ShowsSetable());
    // The empty part of a loggable title gives an item with an empty text; the degree sign passes
    // the database layer's byte filter and shows as itself.
    EXPECT_EQ("", Utf8(View().AvailableList()->RowText(View().AvailableList()->RowOf(103))));
    EXPECT_EQ("Vorlauftemp. °C", Utf8(View().AvailableList()->RowText(View().AvailableList()->RowOf(108))));
    // No "Show hidden variables" item.
    EXPECT_EQ(nullptr, View().GetMenuBar()->FindItem(varpick::ID_SHOW_HIDDEN));
}

TEST_F(VarpickApp, ModelsMenuListsNamedModelsByNameWithTheStartModelChecked)
{
    ASSERT_TRUE(Start(kControllerRows));
    std::vector<std::string> labels;
    for (const wxMenuItem* item : View().ModelsMenu()->GetMenuItems()) {
        labels.push_back(Utf8(item->GetItemLabelText()));
        EXPECT_TRUE(item->IsRadio());
    }
    // Only models with a name get an item, in name order.
    EXPECT_EQ((std::vector<std::string>{"Alpha 8 kW", "Beta", "Delta 6 kW"}), labels);
    // CheckedModel returns the id behind the checked radio item.
    EXPECT_EQ(1, CheckedModel());
    EXPECT_EQ("Delta 6 kW", StatusField(2));
    EXPECT_EQ("Available Variables for\nDelta 6 kW", Utf8(View().AvailableLabel()->GetLabelText()));
}

// The model stored in "pref.set" and the model Varpick starts with.
struct StoredModelCase {
    // Also used as the test name.
    const char* name;
    // No value means no pref.set file exists; an empty string writes an empty file.
    std::optional<std::string> prefSet;
    ModelNumber expected;
};

class StoredModel : public VarpickApp, public testing::WithParamInterface<StoredModelCase> {};

TEST_P(StoredModel, ChoosesTheStartModelAndLeavesPrefSetAlone)
{
    const StoredModelCase& c = GetParam();
    if (c.prefSet)
        WritePrefSet(*c.prefSet);
    ASSERT_TRUE(Start(kControllerRows));
    EXPECT_EQ(c.expected, App().ModelId());
    EXPECT_EQ(c.expected, CheckedModel());
    // Comparing the optionals checks both existence and bytes, so start-up neither created,
    // rewrote nor deleted the file.
    EXPECT_EQ(c.prefSet, PrefSetBytes());
}

// Only a first line of 2 names a listed model; 9 names none in the rows, 0 and -3 are no model
// ids, and the empty file has no first line, so those start on model 1.
INSTANTIATE_TEST_SUITE_P(
    VarpickApp, StoredModel,
    testing::Values(StoredModelCase{"Stored", std::string("2\r\n1\r\n0\r\nproxy\r\n3128\r\n1\r\nuser\r\n\r\n"), 2},
                    StoredModelCase{"NoPrefSet", std::nullopt, 1},
                    StoredModelCase{"Missing", std::string("9\r\n1\r\n0\r\n\r\n8080\r\n0\r\n\r\n\r\n"), 1},
                    StoredModelCase{"Zero", std::string("0\r\n"), 1},
                    StoredModelCase{"Negative", std::string("-3\r\n1\r\n"), 1},
                    StoredModelCase{"EmptyFile", std::string(), 1}),
    [](const testing::TestParamInfo<StoredModelCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(VarpickApp, AboutShowsTheVersionOfTheDatabaseFileAsItIsNow)
{
    // The second argument is the version packed into the database file.
    ASSERT_TRUE(Start(kControllerRows, 7));
    wxAboutDialogInfo info = App().AboutInfo();
    EXPECT_EQ(varpick::ProgramVersion, Utf8(info.GetVersion()));
    EXPECT_EQ("Using database version 7", Utf8(info.GetDescription()));
    EXPECT_TRUE(info.HasCopyright());
    EXPECT_TRUE(Utf8(info.GetWebSiteURL()).find("example.com") != std::string::npos);
    EXPECT_FALSE(info.HasIcon());
    EXPECT_FALSE(info.HasLicence());
    EXPECT_FALSE(info.HasDevelopers());

    // Replaced while the program runs: the lists stay, About reads the new file.
    WriteDatabase("INSERT INTO models VALUES (1, 'Other');", 2618);
    EXPECT_EQ("Using database version 2618", Utf8(App().AboutInfo().GetDescription()));
    EXPECT_EQ(8, View().AvailableList()->RowCount());

    std::filesystem::remove(File("vars.zerladb"));
    // With the file gone, the version reads -1 rather than failing.
    EXPECT_EQ("Using database version -1", Utf8(App().AboutInfo().GetDescription()));
}

TEST_F(VarpickApp, AboutBoxFromTheHelpMenuShowsNoPictureLicenceOrCredits)
{
    ASSERT_TRUE(Start(kControllerRows, 7));
    // ChooseAbout picks the Help menu item and records the dialog's title, texts, pictures, panes
    // and buttons.
    const ShownAbout about = ChooseAbout();
    EXPECT_EQ("About Varpick", about.title);
    EXPECT_EQ((std::vector<std::string>{"Varpick " + std::string(varpick::ProgramVersion),
                                        "\u00a9 2024 The Varpick developers", "Using database version 7",
                                        "https://www.example.com/varpick"}),
              about.texts);
    EXPECT_EQ(0, about.pictures);
    EXPECT_EQ(0, about.panes);
    EXPECT_EQ(1u, about.buttons.size());
}

TEST_F(VarpickApp, RegistersChangedEventRefreshesTheFreeLabel)
{
    ASSERT_TRUE(Start(kControllerRows));
    // Registers are taken behind the view's back, so the label stays at 20/20 until the event is
    // handled.
    ASSERT_EQ(2, varpick::ReserveRegisters(4));
    EXPECT_EQ("Free: 20/20", Utf8(View().FreeLabel()->GetLabel()));
    // As a drop queues it: id 0, to the application object.
    App().AddPendingEvent(wxCommandEvent(varpick::EVT_REGISTERS_CHANGED, 0));
    // WaitFor lets the queued event be processed before the label is read.
    WaitFor([this] { return Utf8(View().FreeLabel()->GetLabel()) == "Free: 18/20"; });
    EXPECT_EQ("Free: 18/20", Utf8(View().FreeLabel()->GetLabel()));
}

// The ways to end the program; none writes "pref.set".
struct QuitCase {
    const char* name;
    // Gets the fixture and the view, so a case can send a command or close the window.
    std::function<void(VarpickApp&, varpick::MainView&)> quit;
};

class Quitting : public VarpickApp, public testing::WithParamInterface<QuitCase> {
public:
    // A public wrapper over SendCommand that the case lambdas call after casting the fixture to
    // Quitting.
    void Send(wxEventType type, int id) { SendCommand(type, id); }
};

TEST_P(Quitting, ClosesTheWindowAndWritesNothing)
{
    ASSERT_TRUE(Start(kControllerRows));
    GetParam().quit(*this, View());
    // Closing is not immediate, so the test waits for the last top-level window to go.
    WaitFor([] { return wxTopLevelWindows.empty(); });
    EXPECT_TRUE(wxTopLevelWindows.empty());
    // OnExit is called by the test itself; it returns 0 and releases database, settings and
    // locale.
    EXPECT_EQ(0, App().OnExit());
    EXPECT_EQ(nullptr, App().Database());
    EXPECT_EQ(nullptr, App().Settings());
    EXPECT_EQ(nullptr, App().Locale());
    EXPECT_FALSE(PrefSetBytes());
}

// Menu and button send the same wxID_EXIT through different event types; the close box goes
// through wxWindow::Close.
INSTANTIATE_TEST_SUITE_P(
    VarpickApp, Quitting,
    testing::Values(
        QuitCase{"ExitMenu",
                 [](VarpickApp& app, varpick::MainView&) { static_cast<Quitting&>(app).Send(wxEVT_MENU, wxID_EXIT); }},
        QuitCase{"ExitButton",
                 [](VarpickApp& app, varpick::MainView&) { static_cast<Quitting&>(app).Send(wxEVT_BUTTON, wxID_EXIT); }},
        QuitCase{"CloseBox", [](VarpickApp&, varpick::MainView& view) { view.Close(); }}),
    [](const testing::TestParamInfo<QuitCase>& testCase) { return std::string(testCase.param.name); });
