// What a user sees of the main window right after it is built: menus, layout, labels, status bar.
#include <memory>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "tests/support/screen_pixels.h"
#include "tests/varpick/main_view_gui_fixture.h"
#include "varpick/register_budget.h"
#include "varpick/variable_info.h"
#include "wxcommon/window_size.h"

using namespace varpick;

namespace {

struct MenuEntry {
    int id;  // wxID_SEPARATOR for a separator
    const char* label;
    const char* help;
    wxItemKind kind;
};

std::vector<MenuEntry> FileMenu(bool showHiddenMenu)
{
    std::vector<MenuEntry> entries = {
        {wxID_SAVE, "Save configuration\tCTRL+S", "Save this configuration to disk", wxITEM_NORMAL},
        {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
        {ID_APPLY_FILTER, "Apply Filter\tCTRL+F", "Filter variables by name or id", wxITEM_NORMAL},
        {ID_CLEAR_FILTER, "Clear Filter", "Clear the current filter and show all valid variables", wxITEM_NORMAL},
    };
    if (showHiddenMenu) {
        entries.push_back({wxID_SEPARATOR, "", "", wxITEM_SEPARATOR});
        entries.push_back({ID_SHOW_HIDDEN, "Show hidden variables", "Show both logable and setable variables", wxITEM_CHECK});
    }
    entries.push_back({wxID_SEPARATOR, "", "", wxITEM_SEPARATOR});
    entries.push_back({ID_EXPORT, "Export to file", "Export all variable information into a .csv file", wxITEM_NORMAL});
    entries.push_back({wxID_SEPARATOR, "", "", wxITEM_SEPARATOR});
    entries.push_back({wxID_EXIT, "Exit\tCTRL+Q", "Exit this application", wxITEM_NORMAL});
    return entries;
}

void ExpectMenu(const wxMenu* menu, const std::vector<MenuEntry>& expected)
{
    const wxMenuItemList& items = menu->GetMenuItems();
    ASSERT_EQ(expected.size(), items.size());
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        const MenuEntry& entry = expected[i++];
        SCOPED_TRACE(testing::Message() << "entry " << i << " " << entry.label);
        EXPECT_EQ(entry.kind, item->GetKind());
        if (entry.kind == wxITEM_SEPARATOR)
            continue;
        EXPECT_EQ(entry.id, item->GetId());
        EXPECT_EQ(entry.label, Utf8(item->GetItemLabel()));
        EXPECT_EQ(entry.help, Utf8(item->GetHelp()));
        if (item->IsCheckable()) {
            EXPECT_FALSE(item->IsChecked());
        }
    }
}

}  // namespace

TEST_F(MainViewTest, MenusInOrderWithAcceleratorsAndHelpTexts)
{
    for (bool showHiddenMenu : {false, true}) {
        SCOPED_TRACE(showHiddenMenu ? "with the hidden-variables item" : "without");
        Rebuild(showHiddenMenu);
        const wxMenuBar* bar = view->GetMenuBar();
        ASSERT_EQ(3u, bar->GetMenuCount());
        EXPECT_EQ("File", Utf8(bar->GetMenuLabel(0)));
        EXPECT_EQ("Models", Utf8(bar->GetMenuLabel(1)));
        EXPECT_EQ("Help", Utf8(bar->GetMenuLabel(2)));
        ExpectMenu(bar->GetMenu(0), FileMenu(showHiddenMenu));
        EXPECT_EQ(view->ModelsMenu(), bar->GetMenu(1));
        EXPECT_EQ(0u, view->ModelsMenu()->GetMenuItemCount());
        ExpectMenu(bar->GetMenu(2), {{wxID_ABOUT, "About Varpick", "", wxITEM_NORMAL}});
    }

    // Ctrl+S, Ctrl+F and Ctrl+Q are the only accelerators.
    struct Accel {
        int id;
        int key;
    };
    for (const Accel& expected : {Accel{wxID_SAVE, 'S'}, Accel{ID_APPLY_FILTER, 'F'}, Accel{wxID_EXIT, 'Q'}}) {
        std::unique_ptr<wxAcceleratorEntry> accel(view->GetMenuBar()->FindItem(expected.id)->GetAccel());
        ASSERT_TRUE(accel);
        EXPECT_EQ(wxACCEL_CTRL, accel->GetFlags());
        EXPECT_EQ(expected.key, accel->GetKeyCode());
    }
    for (int id : {int(ID_CLEAR_FILTER), int(ID_EXPORT), int(ID_SHOW_HIDDEN), int(wxID_ABOUT)})
        EXPECT_EQ(nullptr, std::unique_ptr<wxAcceleratorEntry>(view->GetMenuBar()->FindItem(id)->GetAccel()));
}

TEST_F(MainViewTest, InitialSizeIsTheMinimumWithoutMaximum)
{
    // The window itself is 600 by 500, in device-independent pixels; a window manager's frame lies around it.
    const wxSize initial = view->GetSize();
    EXPECT_EQ(view->FromDIP(wxSize(600, 500)), initial - WindowManagerFrame(*view));
    EXPECT_EQ(initial, view->GetMinSize());
    EXPECT_EQ(wxDefaultSize, view->GetMaxSize());
    // The toolkit holds a smaller size to the minimum as it takes it.
    view->SetSize(400, 300);
    EXPECT_EQ(initial, view->GetSize());
    const wxSize larger = initial + wxSize(300, 260);
    view->SetSize(larger);
    WaitFor([&] { return view->GetSize() == larger; });
    EXPECT_EQ(larger, view->GetSize());
    EXPECT_EQ(ID_MAIN_FRAME, view->GetId());
    EXPECT_EQ("Varpick", Utf8(view->GetTitle()));
}

TEST_F(MainViewTest, FreshWindowShowsItsInitialTexts)
{
    EXPECT_EQ("Available Variables", Utf8(view->AvailableLabel()->GetLabel()));
    EXPECT_EQ("Selected Variables", Utf8(view->SelectedLabel()->GetLabel()));
    EXPECT_EQ("Free: 20/20", Utf8(view->FreeLabel()->GetLabel()));
    EXPECT_EQ(*wxBLACK, view->FreeLabel()->GetForegroundColour());
    for (const wxStaticText* value : {view->SizeValue(), view->FactorValue(), view->ModeValue(), view->UnitValue()})
        EXPECT_EQ("n/a   ", Utf8(value->GetLabel()));
    EXPECT_EQ("- No variable selected -", Utf8(view->DescriptionText()->GetLabel()));
    EXPECT_EQ("", Utf8(view->ChoicesText()->GetLabel()));
    EXPECT_EQ(0, Available().GetItemCount());
    EXPECT_EQ(0, Selected().GetItemCount());

    struct ButtonFacts {
        const wxButton* button;
        int id;
        const char* label;
        const char* toolTip;
    };
    const ButtonFacts buttons[] = {
        {view->SelectButton(), ID_SELECT, "->", "Puts the focused variables into the list of Selected Variables (Selecting)"},
        {view->DeselectButton(), ID_DESELECT, "<-",
         "Puts the focused variables into the list of Available Variables (Deselecting)"},
        {view->ClearFilterButton(), ID_CLEAR_FILTER, "Clear Filter", "Show all variables"},
        {view->SaveButton(), wxID_SAVE, "Save Configuration...", "Save this configuration to disk"},
        {view->ExitButton(), wxID_EXIT, "Exit", "Exits the program without saving"},
    };
    for (const ButtonFacts& facts : buttons) {
        SCOPED_TRACE(facts.label);
        EXPECT_EQ(facts.id, facts.button->GetId());
        EXPECT_EQ(facts.label, Utf8(facts.button->GetLabel()));
        EXPECT_EQ(facts.toolTip, Utf8(facts.button->GetToolTipText()));
    }

    wxStatusBar* status = view->GetStatusBar();
    ASSERT_EQ(3, status->GetFieldsCount());
    EXPECT_EQ(-1, status->GetStatusWidth(0));
    EXPECT_EQ(view->FromDIP(100), status->GetStatusWidth(1));
    EXPECT_EQ(view->FromDIP(100), status->GetStatusWidth(2));
    for (int field = 0; field < 3; ++field)
        EXPECT_EQ("", Utf8(status->GetStatusText(field)));
    EXPECT_EQ("status_line", Utf8(status->GetName()));
}

TEST_F(MainViewTest, ListsAreHeaderlessReportsWithOneColumnAndTheirIdentifiers)
{
    for (const VariableList* list : {&Available(), &Selected()}) {
        EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
        EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
        EXPECT_FALSE(list->HasFlag(wxLC_SINGLE_SEL));
        ASSERT_EQ(1, list->GetColumnCount());
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(0, column);
        EXPECT_EQ("Variables", Utf8(column.GetText()));
    }
    EXPECT_EQ(ID_AVAILABLE_LIST, Available().GetId());
    EXPECT_EQ(ID_SELECTED_LIST, Selected().GetId());
    EXPECT_NE(nullptr, Available().GetDropTarget());
    EXPECT_NE(nullptr, Selected().GetDropTarget());
}

// The label as the screen shows it: black text while registers are left, red at none. Each update
// must repaint it in its new colour by itself, as nothing else in the window changes meanwhile.
TEST_F(MainViewTest, FreeLabelCountsTheBudgetInBlackUntilNothingIsLeft)
{
    struct Case {
        int taken;     // 1-register variables reserved
        int released;  // 1-register variables given back after that
        const char* text;
        bool red;
        const char* shot;  // the name of its screenshot
    };
    const Case cases[] = {
        {0, 0, "Free: 20/20", false, "free-label-20"},  {19, 0, "Free: 1/20", false, "free-label-1"},
        {20, 0, "Free: 0/20", true, "free-label-0"},    {20, 1, "Free: 1/20", false, "free-label-1-given-back"},
        {0, 2, "Free: 22/20", false, "free-label-22"},
    };
    ASSERT_TRUE(ShowForInput(*view));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetRegisters();
        for (int i = 0; i < c.taken; ++i)
            ReserveRegisters(1);
        for (int i = 0; i < c.released; ++i)
            ReleaseRegisters(1);
        view->UpdateFreeLabel();
        EXPECT_EQ(c.text, Utf8(view->FreeLabel()->GetLabel()));
        wxImage painted;
        const bool shown = WaitFor([&] {
            painted = ScreenPixels(*view->FreeLabel());
            const int red = CountPixels(painted, IsRed);
            return c.red ? red > 0 : red == 0 && CountPixels(painted, IsDark) > 0;
        });
        EXPECT_TRUE(shown) << (c.red ? "no red text painted" : "no black text painted, or red in it");
        SaveShot(painted, c.shot);
    }
}

TEST_F(MainViewTest, HiddenClearFilterButtonKeepsItsRoom)
{
    view->SetFilterActive(true);
    YieldUI();
    EXPECT_FALSE(view->ClearFilterButton()->IsShown());
    EXPECT_NE(nullptr, view->GetMenuBar()->FindItem(ID_CLEAR_FILTER));

    // The move buttons are as wide as a "Clear Filter" button would be. That is never narrower
    // than "->" would be alone; with a font in which "Clear Filter" fits the standard button width
    // (Wine's Tahoma) the two are as wide.
    wxButton probe(view->SelectButton()->GetParent(), wxID_ANY, "Clear Filter");
    const int clearWidth = probe.GetBestSize().x;
    probe.Hide();
    EXPECT_GE(clearWidth, view->SelectButton()->GetBestSize().x);
    EXPECT_EQ(clearWidth, view->SelectButton()->GetSize().x);
    EXPECT_EQ(clearWidth, view->DeselectButton()->GetSize().x);
    EXPECT_EQ(clearWidth, view->ClearFilterButton()->GetSize().x);

    // "->" sits 30 pixels below the top of the list row, "<-" 5 below it, and the hidden button
    // leaves its own height under "<-".
    const wxRect select = view->SelectButton()->GetRect();
    const wxRect deselect = view->DeselectButton()->GetRect();
    const wxRect hidden = view->ClearFilterButton()->GetRect();
    EXPECT_EQ(view->FromDIP(30), select.y);
    EXPECT_EQ(select.GetBottom() + 1 + view->FromDIP(5), deselect.y);
    EXPECT_EQ(deselect.GetBottom() + 1 + view->FromDIP(5), hidden.y);

    view->SetFilterActive(false);
    EXPECT_FALSE(view->ClearFilterButton()->IsShown());
}

TEST_F(MainViewTest, ExtraRoomGoesToTheListsInEqualShares)
{
    const wxSize available = Available().GetSize();
    const wxSize selected = Selected().GetSize();
    const wxRect info = view->DescriptionText()->GetRect();
    const wxRect exit = view->ExitButton()->GetRect();
    // Room enough on the screen at 150 % too.
    view->SetSize(view->GetSize() + wxSize(300, 200));
    WaitFor([&] { return Available().GetSize().y == available.y + 200 && Selected().GetSize().y == selected.y + 200; });
    const wxSize availableAfter = Available().GetSize();
    const wxSize selectedAfter = Selected().GetSize();
    EXPECT_EQ(available.y + 200, availableAfter.y);
    EXPECT_EQ(selected.y + 200, selectedAfter.y);
    EXPECT_NEAR(availableAfter.x, selectedAfter.x, 1);
    EXPECT_NEAR(available.x + 150, availableAfter.x, 1);
    EXPECT_EQ(info.height, view->DescriptionText()->GetSize().y);
    EXPECT_GE(view->DescriptionText()->GetSize().x, view->FromDIP(560));
    EXPECT_GE(view->ChoicesText()->GetSize().y, view->FromDIP(30));
    // The buttons keep their size at the bottom right, the free label at the right of its row.
    EXPECT_EQ(exit.GetSize(), view->ExitButton()->GetSize());
    const wxSize client = view->ExitButton()->GetParent()->GetClientSize();
    EXPECT_EQ(client.x - view->FromDIP(5), view->ExitButton()->GetRect().GetRight() + 1);
    EXPECT_EQ(client.y - view->FromDIP(5), view->ExitButton()->GetRect().GetBottom() + 1);
    EXPECT_EQ(Selected().GetRect().GetRight(), view->FreeLabel()->GetRect().GetRight());
}

TEST_F(MainViewTest, TabVisitsListsAndButtonsInOrder)
{
    AddAvailable({Alpha});
    AddSelected({Bravo});
    const std::vector<wxWindow*> order = {&Available(), view->SelectButton(), view->DeselectButton(), &Selected(),
                                          view->SaveButton(), view->ExitButton()};
    wxUIActionSimulator sim;
    ASSERT_TRUE(ShowForInput(*view));
    Available().SetFocus();
    auto owner = [](wxWindow* focus) {
        // A list control takes the focus with its inner window.
        while (focus && !dynamic_cast<VariableList*>(focus) && !dynamic_cast<wxButton*>(focus))
            focus = focus->GetParent();
        return focus;
    };
    ASSERT_TRUE(WaitFor([&] { return owner(wxWindow::FindFocus()) == order[0]; }));
    for (size_t i = 1; i <= order.size(); ++i) {
        sim.Char(WXK_TAB);
        SCOPED_TRACE(i);
        // Each Tab moves the focus on by one, so the wait ends once this one has been handled.
        WaitFor([&] { return owner(wxWindow::FindFocus()) == order[i % order.size()]; });
        EXPECT_EQ(order[i % order.size()], owner(wxWindow::FindFocus()));
    }
}

TEST_F(MainViewTest, LongModelNameLeavesTheListsTheirRoom)
{
    const wxSize available = Available().GetSize();
    const wxSize selected = Selected().GetSize();
    const wxString name = "Zerla Calora C1155-6 Compact Ground Source with Hot Water Tank and more";
    view->SetModelLabel(name);
    view->SendSizeEvent();
    YieldUI(10);
    EXPECT_EQ("Available Variables for\n" + name, view->AvailableLabel()->GetLabelText());
    EXPECT_EQ(available, Available().GetSize());
    EXPECT_EQ(selected, Selected().GetSize());
    EXPECT_LE(Selected().GetRect().GetRight(), Selected().GetParent()->GetClientSize().x - view->FromDIP(5));
    EXPECT_LT(view->AvailableLabel()->GetRect().GetRight(), view->SelectButton()->GetRect().x);
}

// At the smallest size the name has a line of its own under "Available Variables for": the family and
// the type that tell two models apart stay in view, and both lists still start level.
TEST_F(MainViewTest, SmallestWindowTellsTheModelsOfAFamilyApartInTheLabel)
{
    // The window itself is at its smallest, 600 by 500, with or without a window manager's frame around it.
    ASSERT_EQ(view->FromDIP(wxSize(600, 500)), view->GetSize() - WindowManagerFrame(*view));
    const struct {
        const char* name;
        const char* tellsApart;
    } models[] = {{"Zerla Terravia T1245-12 PC Ground Source", "Zerla Terravia T1245-12"},
                  {"Zerla Terravia T1255-16 Ground Source Inverter", "Zerla Terravia T1255-16"},
                  {"Zerla Aquatherm A2040-8 Air/Water Monobloc", "Zerla Aquatherm A2040-8"},
                  {"Zerla Aquatherm A2120-16 Air/Water Split with Active Cooling", "Zerla Aquatherm A2120-16"}};
    const wxStaticText* label = view->AvailableLabel();
    for (const auto& model : models) {
        SCOPED_TRACE(model.name);
        view->SetModelLabel(model.name);
        EXPECT_EQ(wxString("Available Variables for\n") + model.name, label->GetLabelText());
        EXPECT_LE(label->GetTextExtent(model.tellsApart).x, label->GetClientSize().x);
        EXPECT_GE(label->GetClientSize().y, 2 * label->GetCharHeight());
    }
    EXPECT_EQ(Available().GetScreenPosition().y, Selected().GetScreenPosition().y);
}

// The model name shows whole where there is room, and its tooltip tells the models apart where not.
TEST_F(MainViewTest, ModelNameUsesTheRoomItHasAndCarriesItsTooltip)
{
    const wxString name = "Zerla Terravia 12 kW Ground Source with Hot Water Tank, second series";
    view->SetModelLabel(name);
    wxStatusBar* status = view->GetStatusBar();
    EXPECT_EQ(name, status->GetStatusText(StatusModelField));
    EXPECT_EQ(name, view->AvailableLabel()->GetToolTipText());
    // The label takes its column's width.
    EXPECT_EQ(Available().GetSize().x, view->AvailableLabel()->GetSize().x);

    // Wide enough, status field 2 holds the whole name; narrow, field 0 keeps the room of field 1.
    const int nameWidth = status->GetTextExtent(name).x;
    view->SetSize(1000, 500);
    WaitFor([&] { return status->GetStatusWidth(StatusModelField) > nameWidth; });
    EXPECT_GT(status->GetStatusWidth(StatusModelField), nameWidth);
    view->SetSize(600, 500);
    const int fieldWidth = view->FromDIP(100);
    WaitFor([&] { return status->GetStatusWidth(StatusModelField) <= status->GetClientSize().x - 2 * fieldWidth; });
    EXPECT_LE(status->GetStatusWidth(StatusModelField), status->GetClientSize().x - 2 * fieldWidth);
    EXPECT_GE(status->GetStatusWidth(StatusModelField), fieldWidth);
    EXPECT_EQ(fieldWidth, status->GetStatusWidth(StatusIdField));
}

// Choices that need more lines than the box shows keep every line, reached by scrolling the texts'
// room, whose height stays; the box keeps off the window's edges. Two lines need no scrolling.
TEST_F(MainViewTest, InformationBoxScrollsTextsLongerThanItsRoom)
{
    wxScrolledWindow* room = view->InfoTextArea();
    const wxRect roomBefore = room->GetRect();
    const wxRect listBefore = Available().GetRect();
    VariableInfo info{"ID: 1", "Operating mode", "n/a", {}, "s8", "1", "R"};
    wxString choices;
    for (int value = 0; value < 12; ++value) {
        info.choices.push_back(" " + std::to_string(value) + "=Operating mode number " + std::to_string(value));
        choices += info.choices.back();
    }
    view->ShowVariableInfo(info);
    YieldUI(10);
    wxStaticText* text = view->ChoicesText();
    wxString shown = text->GetLabel();
    const int lines = static_cast<int>(shown.Freq('\n')) + 1;
    EXPECT_GE(lines, 4);
    shown.Replace("\n", " ");
    EXPECT_EQ(choices, shown);  // wrapped between words, nothing lost
    EXPECT_GE(text->GetSize().y, lines * text->GetCharHeight());
    for (const wxString& line : wxSplit(text->GetLabel(), '\n'))
        EXPECT_LE(text->GetTextExtent(line).x, text->GetSize().x);
    // Every line lies in the room's scrolled area, which is longer than the room; the room and the
    // lists stay as they were.
    EXPECT_EQ(roomBefore, room->GetRect());
    EXPECT_EQ(listBefore, Available().GetRect());
    EXPECT_GE(room->GetVirtualSize().y, text->GetRect().GetBottom() + 1);
    EXPECT_GT(room->GetVirtualSize().y, room->GetClientSize().y);
    EXPECT_LE(text->GetRect().GetRight() + 1, room->GetClientSize().x);
    auto* box = static_cast<wxStaticBoxSizer*>(room->GetContainingSizer())->GetStaticBox();
    EXPECT_TRUE(box->GetRect().Contains(room->GetRect()));
    EXPECT_GE(box->GetRect().x, view->FromDIP(5));
    EXPECT_LE(box->GetRect().GetRight(), box->GetParent()->GetClientSize().x - 1 - view->FromDIP(5));

    // Two lines of choices and a line of description fit without scrolling, as a short text does.
    for (const std::vector<std::string>& fitting :
         {std::vector<std::string>{" 0=Off"}, std::vector<std::string>(info.choices.begin(), info.choices.begin() + 4)}) {
        info.choices = fitting;
        view->ShowVariableInfo(info);
        YieldUI(10);
        EXPECT_LE(wxString(text->GetLabel()).Freq('\n'), 1u);
        EXPECT_LE(room->GetVirtualSize().y, room->GetClientSize().y);
        EXPECT_EQ(roomBefore, room->GetRect());
    }
}
