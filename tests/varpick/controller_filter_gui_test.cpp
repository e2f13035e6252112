// Model switching and filtering on the real application object.
#include <wx/menu.h>
#include <wx/stattext.h>

#include "prefs/pref_set.h"
#include "tests/varpick/controller_gui_rows.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "varpick/variable_list.h"

namespace {

// The labels of the static texts in a window, joined: the message of a text entry dialog.
wxString StaticTexts(const wxWindow* window)
{
    wxString texts;
    for (const wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<const wxStaticText*>(child))
            texts += text->GetLabel();
        texts += StaticTexts(child);
    }
    return texts;
}

// What the filter dialog was opened with; answers it with a text and a button.
struct ShownPrompt {
    wxString message;
    wxString caption;
    wxString initial;
    int count = 0;
};

class ExpectFilterPrompt : public wxExpectModalBase<wxTextEntryDialog, ExpectFilterPrompt> {
public:
    ExpectFilterPrompt(const wxString& typed, ShownPrompt* shownPrompt, int button = wxID_OK)
        : text(typed), shown(shownPrompt), id(button)
    {
    }

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        shown->message = StaticTexts(dialog);
        shown->caption = dialog->GetTitle();
        shown->initial = dialog->GetValue();
        ++shown->count;
        dialog->SetValue(text);
        return id;
    }

private:
    wxString text;
    ShownPrompt* shown;
    int id;
};

}  // namespace

class Filtering : public VarpickApp {
protected:
    // Moves the variables to the selected list with the "->" button.
    void Select(const std::vector<VariableId>& ids)
    {
        Highlight(View().AvailableList(), ids);
        SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);
    }
    // File "Apply Filter" answered with text (and button id); what the dialog showed.
    ShownPrompt ApplyFilterDialog(const wxString& text, int id = wxID_OK)
    {
        ShownPrompt shown;
        wxTEST_DIALOG(SendCommand(wxEVT_MENU, varpick::ID_APPLY_FILTER), ExpectFilterPrompt(text, &shown, id));
        return shown;
    }
};

TEST_F(Filtering, ModelSwitchRefillsTheListsAndStoresTheModel)
{
    WritePrefSet("1\r\n1\r\n0\r\nproxy\r\n3128\r\n1\r\nuser\r\nsecret\r\n");
    ASSERT_TRUE(Start(kControllerRows));
    Select({100, 101});
    ASSERT_EQ("Free: 17/20", Utf8(View().FreeLabel()->GetLabel()));
    App().ApplyFilter("temp");
    Highlight(View().AvailableList(), {108});
    ASSERT_EQ("ID: 108", StatusField(1));

    PickModel(2);
    EXPECT_EQ(2, App().ModelId());
    EXPECT_EQ((std::vector<VariableId>{100, 200, 201}), SortedIds(View().AvailableList()));
    EXPECT_EQ(0, View().SelectedList()->RowCount());
    EXPECT_EQ("Free: 20/20", Utf8(View().FreeLabel()->GetLabel()));
    EXPECT_EQ("Available Variables for\nAlpha 8 kW", Utf8(View().AvailableLabel()->GetLabelText()));
    EXPECT_EQ("Alpha 8 kW", StatusField(2));
    EXPECT_EQ("", StatusField(1));
    EXPECT_TRUE(App().Filter().empty());
    EXPECT_TRUE(App().ShowsSetable());
    EXPECT_EQ(std::optional<std::string>("2\r\n1\r\n0\r\nproxy\r\n3128\r\n1\r\nuser\r\nsecret\r\n"), PrefSetBytes());

    // Back to the start model: the same set as at start-up.
    PickModel(1);
    EXPECT_EQ((std::vector<VariableId>{100, 101, 102, 103, 105, 106, 108, 109}), SortedIds(View().AvailableList()));
    EXPECT_EQ(std::optional<std::string>("1\r\n1\r\n0\r\nproxy\r\n3128\r\n1\r\nuser\r\nsecret\r\n"), PrefSetBytes());
}

// starter runs beside Varpick with its own record of "pref.set", loaded at its start. Proxy settings
// it stores before or after a model switch here survive the switch, and the model survives its saves.
class ModelSwitchBesideStarter : public Filtering, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Filtering, ModelSwitchBesideStarter, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& order) {
                             return order.param ? "StarterFirst" : "VarpickFirst";
                         });

TEST_P(ModelSwitchBesideStarter, KeepsTheOthersSettings)
{
    const bool starterFirst = GetParam();
    WritePrefSet("1\r\n1\r\n0\r\nproxy\r\n3128\r\n1\r\nuser\r\nsecret\r\n");
    ASSERT_TRUE(Start(kControllerRows));
    PrefSet starter(File("pref.set"));
    // An OK in starter's proxy dialog: its five setters.
    const auto starterStores = [&] {
        starter.SetProxyServer("new.proxy");
        starter.SetProxyPort(8080);
        starter.SetLogonType(2);
        starter.SetProxyUser("alice");
        starter.SetProxyPassword("s3cret");
    };
    if (starterFirst)
        starterStores();
    PickModel(2);
    ASSERT_EQ(2, App().ModelId());
    if (!starterFirst)
        starterStores();
    EXPECT_EQ(std::optional<std::string>("2\r\n1\r\n0\r\nnew.proxy\r\n8080\r\n2\r\nalice\r\ns3cret\r\n"),
              PrefSetBytes());
}

// A list that a model switch or a move leaves empty is no wider than its window: no scroll bar.
TEST_F(Filtering, EmptiedSelectedListKeepsNoWidthOfItsOldRows)
{
    ASSERT_TRUE(Start(std::string(kControllerRows) +
                      "INSERT INTO vars VALUES (110, 'LONG', '" + std::string(120, 'W') +
                      "', 'Long', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);"
                      "INSERT INTO linkTable VALUES (110, 1);"));
    varpick::VariableList* selected = View().SelectedList();
    const auto rowsWidth = [selected] { return selected->GetMainWindowOfCompositeControl()->GetClientSize().x; };

    Select({110});
    ASSERT_GT(selected->GetColumnWidth(0), rowsWidth());
    PickModel(2);
    ASSERT_EQ(0, selected->RowCount());
    EXPECT_LE(selected->GetColumnWidth(0), rowsWidth());

    PickModel(1);
    Select({110});
    ASSERT_GT(selected->GetColumnWidth(0), rowsWidth());
    Highlight(selected, {110});
    SendCommand(wxEVT_BUTTON, varpick::ID_DESELECT);
    ASSERT_EQ(0, selected->RowCount());
    EXPECT_LE(selected->GetColumnWidth(0), rowsWidth());
}

TEST_F(Filtering, ModelThatStandsTwiceInTheDatabaseIsNotSwitchedTo)
{
    ASSERT_TRUE(Start(std::string(kControllerRows) + "INSERT INTO models VALUES (5, 'Twin'); INSERT INTO models VALUES (5, 'Twin');"));
    Select({100});
    PickModel(5);
    EXPECT_EQ(1, App().ModelId());
    EXPECT_EQ(1, CheckedModel());
    EXPECT_EQ((std::vector<VariableId>{100}), Ids(View().SelectedList()));
    EXPECT_FALSE(PrefSetBytes());
}

TEST_F(Filtering, ApplyFilterNarrowsTheAvailableListAndLeavesTheSelection)
{
    ASSERT_TRUE(Start(kControllerRows));
    Select({109});

    const ShownPrompt first = ApplyFilterDialog("temp");
    EXPECT_EQ("Please enter your search query", Utf8(first.message));
    EXPECT_EQ("Apply Filter", Utf8(first.caption));
    EXPECT_EQ("", Utf8(first.initial));
    EXPECT_EQ("temp", Utf8(App().Filter()));
    // The selected 109 matches too but stays where it is.
    EXPECT_EQ((std::vector<VariableId>{100, 108}), SortedIds(View().AvailableList()));
    EXPECT_EQ((std::vector<VariableId>{109}), Ids(View().SelectedList()));
    EXPECT_EQ("Free: 19/20", Utf8(View().FreeLabel()->GetLabel()));

    // Only the letter case differs: nothing happens, the old text stays.
    EXPECT_EQ("temp", Utf8(ApplyFilterDialog("TEMP").initial));
    EXPECT_EQ("temp", Utf8(App().Filter()));
    EXPECT_EQ((std::vector<VariableId>{100, 108}), SortedIds(View().AvailableList()));

    // Cancelled: nothing happens.
    ApplyFilterDialog("energy", wxID_CANCEL);
    EXPECT_EQ("temp", Utf8(App().Filter()));
    EXPECT_EQ((std::vector<VariableId>{100, 108}), SortedIds(View().AvailableList()));

    // The empty text clears the filter; the selected variable is not listed again.
    ApplyFilterDialog("");
    EXPECT_TRUE(App().Filter().empty());
    EXPECT_EQ((std::vector<VariableId>{100, 101, 102, 103, 105, 106, 108}), SortedIds(View().AvailableList()));
    EXPECT_EQ((std::vector<VariableId>{109}), Ids(View().SelectedList()));
}

// A filter text and the variables of model 1 it lists.
struct FilterCase {
    const char* text;
    std::vector<VariableId> listed;
};

TEST_F(Filtering, FilterMatchesTitlesAsStoredAndIds)
{
    ASSERT_TRUE(Start(kControllerRows));
    const FilterCase cases[] = {
        {"°", {108}},                 // stored UTF-8, typed as a character
        {"ä", {109}},
        {"kühlen", {102}},            // writable only
        {"KÜHLEN", {}},               // the database ignores the case of ASCII letters only
        {"DEGREE", {101}},            // listed once though loggable and writable
        {"105", {105}},               // the id, not in any title
        {"%", {100, 101, 102, 103, 105, 106, 108, 109}},  // a wildcard for the database
        {"x'; DROP TABLE vars; --", {}},
    };
    for (const FilterCase& c : cases) {
        App().ApplyFilter(wxString::FromUTF8(c.text));
        EXPECT_EQ(c.listed, SortedIds(View().AvailableList())) << c.text;
    }
    App().ApplyFilter("");
    EXPECT_EQ(8, View().AvailableList()->RowCount());
}

TEST_F(Filtering, ClearFilterFromMenuAndButtonListsEverythingAgain)
{
    ASSERT_TRUE(Start(kControllerRows));
    for (wxEventType type : {wxEVT_MENU, wxEVT_BUTTON}) {
        App().ApplyFilter("energy");
        ASSERT_EQ((std::vector<VariableId>{105}), SortedIds(View().AvailableList()));
        Highlight(View().AvailableList(), {105});
        SendCommand(type, varpick::ID_CLEAR_FILTER);
        EXPECT_TRUE(App().Filter().empty());
        EXPECT_EQ(8, View().AvailableList()->RowCount());
        EXPECT_EQ("", StatusField(1));
    }
    // Without a filter it rebuilds the same list.
    const std::vector<std::string> before = Texts(View().AvailableList());
    SendCommand(wxEVT_MENU, varpick::ID_CLEAR_FILTER);
    EXPECT_EQ(before, Texts(View().AvailableList()));
}
