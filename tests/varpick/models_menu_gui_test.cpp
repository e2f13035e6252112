// The Models menu driven by the keyboard: every model the database lists, whatever its number, is
// chosen by its own item and does nothing else.
#include <vector>

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "tests/varpick/varpick_gui_fixture.h"
#include "varpick/variable_list.h"
#include "wxcommon/window_size.h"

namespace {

// Model numbers that once met the toolkit's identifiers (3503 Save, 3506 Exit), did not fit the 16
// bits of a Windows menu (40000) or overflowed (2147483647); each model lists one variable of its own.
// The menu lists them by name: Aqua, Exit, Largest, Negative, Save, Wide.
const char* const UnusualModels = R"sql(
INSERT INTO models VALUES (1, 'Aqua 1');
INSERT INTO models VALUES (3503, 'Save 3503');
INSERT INTO models VALUES (3506, 'Exit 3506');
INSERT INTO models VALUES (40000, 'Wide 40000');
INSERT INTO models VALUES (-5, 'Negative -5');
INSERT INTO models VALUES (2147483647, 'Largest 2147483647');
INSERT INTO vars VALUES (11, 'A', 'Aqua temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (12, 'S', 'Save temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (13, 'E', 'Exit temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (14, 'W', 'Wide temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (15, 'N', 'Negative temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (16, 'L', 'Largest temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);
INSERT INTO linkTable VALUES (11, 1);
INSERT INTO linkTable VALUES (12, 3503);
INSERT INTO linkTable VALUES (13, 3506);
INSERT INTO linkTable VALUES (14, 40000);
INSERT INTO linkTable VALUES (15, -5);
INSERT INTO linkTable VALUES (16, 2147483647);
)sql";

constexpr std::size_t ModelsMenuIndex = 1;

}  // namespace

// A model chosen from the menu, and what then shows.
struct ChosenModelCase {
    const char* name;
    ModelNumber model;
    const char* label;
    VariableId variable;
};

class ModelsMenu : public VarpickApp, public testing::WithParamInterface<ChosenModelCase> {
protected:
    // Chooses the model's item with the keyboard and waits until its command has been handled and
    // the menu has closed.
    void ChooseModel(ModelNumber model)
    {
        const std::optional<int> id = View().ModelMenuItemId(model);
        ASSERT_TRUE(id) << "no item for " << model;
        const int before = MenuCommands();
        UseMenuItem(ModelsMenuIndex, *id, WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return MenuCommands() > before; }));
    }
};

TEST_P(ModelsMenu, ChoosingAnItemSwitchesToItsModelAndDoesNothingElse)
{
    const ChosenModelCase& c = GetParam();
    ASSERT_TRUE(Start(UnusualModels));
    ASSERT_EQ(1, App().ModelId());
    // No item carries an identifier of the toolkit's, and so none its keyboard shortcut.
    for (const wxMenuItem* item : View().ModelsMenu()->GetMenuItems()) {
        EXPECT_FALSE(wxIsStockID(item->GetId())) << Utf8(item->GetItemLabelText());
        EXPECT_EQ(nullptr, std::unique_ptr<wxAcceleratorEntry>(item->GetAccel())) << Utf8(item->GetItemLabelText());
    }

    ChooseModel(c.model);
    EXPECT_EQ(c.model, App().ModelId());
    EXPECT_EQ(c.model, CheckedModel());
    EXPECT_EQ((std::vector<VariableId>{c.variable}), Ids(View().AvailableList()));
    EXPECT_EQ(std::string("Available Variables for\n") + c.label, Utf8(View().AvailableLabel()->GetLabelText()));
    EXPECT_EQ(c.label, StatusField(2));
    EXPECT_EQ(std::to_string(c.model) + "\r\n1\r\n0\r\n\r\n8080\r\n0\r\n\r\n\r\n", PrefSetBytes().value_or("none"));
    // Still running, and no box came up (one would have failed the test).
    EXPECT_TRUE(View().IsShown());

    // And back to the first model by its item.
    ChooseModel(1);
    EXPECT_EQ(1, App().ModelId());
    EXPECT_EQ(1, CheckedModel());
    EXPECT_EQ((std::vector<VariableId>{11}), Ids(View().AvailableList()));
    EXPECT_EQ("1\r\n1\r\n0\r\n\r\n8080\r\n0\r\n\r\n\r\n", PrefSetBytes().value_or("none"));
}

INSTANTIATE_TEST_SUITE_P(VarpickApp, ModelsMenu,
                         testing::Values(ChosenModelCase{"Save", 3503, "Save 3503", 12},
                                         ChosenModelCase{"Exit", 3506, "Exit 3506", 13},
                                         ChosenModelCase{"Wide", 40000, "Wide 40000", 14},
                                         ChosenModelCase{"Largest", 2147483647, "Largest 2147483647", 16}),
                         [](const testing::TestParamInfo<ChosenModelCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// A number the database layer does not take for a model (0 and below) is listed, but choosing it
// changes nothing, and the check mark stays with the model shown.
TEST_F(ModelsMenu, ChoosingAModelThatCannotBeShownLeavesEverythingAsItWas)
{
    ASSERT_TRUE(Start(UnusualModels));
    ChooseModel(-5);
    EXPECT_EQ(1, App().ModelId());
    EXPECT_EQ(1, CheckedModel());
    EXPECT_EQ((std::vector<VariableId>{11}), Ids(View().AvailableList()));
    EXPECT_EQ("Aqua 1", StatusField(2));
    EXPECT_FALSE(PrefSetBytes());
}

// While a Models item is highlighted, its help text has the whole status bar to be read; the fields of
// the identifier and the model come back, with their texts, when the menu closes.
TEST_F(ModelsMenu, HelpTextOfAHighlightedItemIsReadableAtTheSmallestSize)
{
    const std::string calora = "Zerla Calora C1155-6 Compact Ground Source with Hot Water Tank";
    const std::string terravia = "Zerla Terravia T1255-16 Ground Source Inverter";
    ASSERT_TRUE(Start("INSERT INTO models VALUES (3, '" + calora + "');"
                      "INSERT INTO models VALUES (14, '" + terravia + "');"
                      "INSERT INTO vars VALUES (31, 'C', 'Calora temp.', 'i', '', 'K', 1, 1, 0, 9, 0, 1, 0, 0, 1);"
                      "INSERT INTO linkTable VALUES (31, 3);"));
    ASSERT_EQ(View().FromDIP(wxSize(600, 500)), View().GetSize() - WindowManagerFrame(View()));
    wxStatusBar* status = View().GetStatusBar();
    ASSERT_EQ(calora, StatusField(2));
    Highlight(View().AvailableList(), {31});
    ASSERT_EQ("ID: 31", StatusField(1));

    const std::string help = "Show variables for " + terravia;
    int fieldWidth = 0;
    std::vector<int> otherWidths;
    UseMenuItem(ModelsMenuIndex, *View().ModelMenuItemId(14), WXK_ESCAPE, [&] {
        EXPECT_EQ(help, StatusField(0));
        EXPECT_EQ("", StatusField(1));
        EXPECT_EQ("", StatusField(2));
        wxRect field;
        status->GetFieldRect(0, field);
        fieldWidth = field.width;
        otherWidths = {status->GetStatusWidth(1), status->GetStatusWidth(2)};
    });
    EXPECT_GE(fieldWidth, status->GetTextExtent(help).x);
    // Fields 1 and 2 step aside, yet none has a width of 0: GTK's drawing would report the field's
    // inside as a fault (which fails the test too).
    ASSERT_EQ(2u, otherWidths.size());
    for (int width : otherWidths) {
        EXPECT_GT(width, 0);
        EXPECT_LT(width, View().FromDIP(20));
    }

    // Closed: the fields come back.
    ASSERT_TRUE(WaitFor([&] { return status->GetStatusWidth(2) >= View().FromDIP(100); }));
    // Field 0 shows nothing again (the toolkit may leave a NUL, its mark of an empty field).
    EXPECT_EQ(std::string::npos, StatusField(0).find_first_not_of('\0')) << StatusField(0);
    EXPECT_EQ("ID: 31", StatusField(1));
    EXPECT_EQ(calora, StatusField(2));
    EXPECT_EQ(View().FromDIP(100), status->GetStatusWidth(1));
    EXPECT_GE(status->GetStatusWidth(2), View().FromDIP(100));
    EXPECT_EQ(3, App().ModelId());
}
