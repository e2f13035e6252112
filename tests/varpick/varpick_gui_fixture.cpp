#include "tests/varpick/varpick_gui_fixture.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "varpick/register_budget.h"
#include "varpick/variable_list.h"

static void NoteAboutWindows(const wxWindow* window, ShownAbout& shown)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (auto* link = dynamic_cast<const wxHyperlinkCtrl*>(child))
            shown.texts.push_back(Utf8(link->GetLabel()));
        else if (auto* text = dynamic_cast<const wxStaticText*>(child))
            shown.texts.push_back(Utf8(text->GetLabelText()));
        else if (auto* button = dynamic_cast<const wxButton*>(child))
            shown.buttons.push_back(Utf8(button->GetLabelText()));
        else if (dynamic_cast<const wxStaticBitmap*>(child))
            ++shown.pictures;
        else if (dynamic_cast<const wxCollapsiblePane*>(child))
            ++shown.panes;
        NoteAboutWindows(child, shown);
    }
}

int ExpectAbout::OnInvoked(wxGenericAboutDialog* dialog) const
{
    *shown = ShownAbout();
    shown->title = Utf8(dialog->GetTitle());
    NoteAboutWindows(dialog, *shown);
    shown->count = 1;
    return wxID_OK;
}

void VarpickApp::SetUp()
{
    ResetRegisters();
    AppWindowTest::SetUp();
}

void VarpickApp::WriteDatabase(const std::string& rowsSql, DatabaseVersion version)
{
    WritePackedDatabase(File("vars.zerladb"), rowsSql, version);
}

void VarpickApp::WritePrefSet(const std::string& bytes)
{
    WriteBytes(File("pref.set"), bytes);
}

std::optional<std::string> VarpickApp::PrefSetBytes() const
{
    if (!PathExists(File("pref.set")))
        return std::nullopt;
    return ReadBytes(File("pref.set"));
}

bool VarpickApp::Start(const std::string& rowsSql, DatabaseVersion version)
{
    WriteDatabase(rowsSql, version);
    return Init();
}

Controller& VarpickApp::App() const
{
    // The test program's application object is a Controller (gui_main.cpp).
    return *static_cast<Controller*>(wxApp::GetInstance());
}

MainView& VarpickApp::View() const
{
    return *App().Frame();
}

void VarpickApp::SendCommand(wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    if (App().Frame()) {
        wxWindow* source = App().Frame()->FindWindow(id);
        if (!source)
            source = App().Frame();
        event.SetEventObject(source);
        source->ProcessWindowEvent(event);
    } else {
        App().ProcessEvent(event);
    }
    YieldUI(10);
}

void VarpickApp::Activate(VariableList* list, VariableId id)
{
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = list->RowOf(id);
    list->ProcessWindowEvent(event);
    YieldUI(10);
}

void VarpickApp::PickModel(ModelNumber model)
{
    const std::optional<int> id = View().ModelMenuItemId(model);
    ASSERT_TRUE(id) << "no Models menu item for " << model;
    View().ModelsMenu()->Check(*id, true);
    SendCommand(wxEVT_MENU, *id);
}

ModelNumber VarpickApp::CheckedModel() const
{
    for (const wxMenuItem* item : View().ModelsMenu()->GetMenuItems())
        if (item->IsChecked())
            return View().ModelOfMenuItem(item->GetId()).value_or(-1);
    return -1;
}

std::vector<std::string> VarpickApp::Texts(const VariableList* list)
{
    std::vector<std::string> texts;
    for (long row = 0; row < list->RowCount(); ++row)
        texts.push_back(Utf8(list->RowText(row)));
    return texts;
}

std::vector<VariableId> VarpickApp::Ids(const VariableList* list)
{
    std::vector<VariableId> ids;
    for (long row = 0; row < list->RowCount(); ++row)
        ids.push_back(list->RowId(row));
    return ids;
}

std::vector<VariableId> VarpickApp::SortedIds(const VariableList* list)
{
    std::vector<VariableId> ids = Ids(list);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void VarpickApp::Highlight(VariableList* list, const std::vector<VariableId>& ids)
{
    // As a click does: the old highlights go first, then the new ones come.
    const auto wanted = [&](long row) { return std::find(ids.begin(), ids.end(), list->RowId(row)) != ids.end(); };
    for (long row = 0; row < list->RowCount(); ++row)
        if (list->IsHighlighted(row) && !wanted(row))
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (long row = 0; row < list->RowCount(); ++row)
        if (!list->IsHighlighted(row) && wanted(row))
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    YieldUI(10);
}

std::string VarpickApp::StatusField(int i) const
{
    return Utf8(View().GetStatusBar()->GetStatusText(i));
}

void VarpickApp::ShowForInput()
{
    View().Raise();
    // The first input goes nowhere until the window is mapped and laid out.
    ASSERT_TRUE(WaitFor([this] {
        return View().IsShownOnScreen() && View().AvailableList()->GetScreenRect().width > 0 &&
               View().GetScreenRect().Contains(View().AvailableList()->GetScreenPosition());
    }));
}

wxPoint VarpickApp::RowPoint(const VariableList* list, VariableId id)
{
    wxRect rect;
    list->GetItemRect(list->RowOf(id), rect);
    return list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2));
}

// The modifier keys that wxUIActionSimulator presses and releases around a click.
static std::vector<int> ModifierKeys(int modifiers)
{
    std::vector<int> keys;
    if (modifiers & wxMOD_SHIFT)
        keys.push_back(WXK_SHIFT);
    if (modifiers & wxMOD_CONTROL)
        keys.push_back(WXK_CONTROL);
    return keys;
}

void VarpickApp::ClickRow(const VariableList* list, VariableId id, int modifiers)
{
    ASSERT_NE(-1, list->RowOf(id)) << id;
    sim.MouseMove(RowPoint(list, id));
    for (int key : ModifierKeys(modifiers))
        sim.KeyDown(key);
    sim.MouseClick();
    for (int key : ModifierKeys(modifiers))
        sim.KeyUp(key);
}

void VarpickApp::PressKey(int key, int modifiers)
{
    sim.Char(key, modifiers);
}

void VarpickApp::PointAtMainWindow()
{
    sim.MouseMove(View().AvailableList()->GetScreenRect().GetPosition() + wxPoint(10, 10));
    YieldUI(10);
}

void VarpickApp::WatchMenus()
{
    if (menuState)
        return;
    // Shared with the handlers, which go with the window.
    menuState = std::make_shared<MenuState>();
    std::shared_ptr<MenuState> state = menuState;
    View().Bind(wxEVT_MENU_OPEN, [state](wxMenuEvent& event) {
        event.Skip();
        ++state->open;
        state->lastOpened = event.GetMenu();
    });
    View().Bind(wxEVT_MENU_CLOSE, [state](wxMenuEvent& event) {
        event.Skip();
        state->open = std::max(0, state->open - 1);
    });
    View().Bind(wxEVT_MENU_HIGHLIGHT, [state](wxMenuEvent& event) {
        event.Skip();
        state->highlighted = event.GetMenuId();
        ++state->highlights;
    });
    // Counted before the application object handles it.
    View().Bind(wxEVT_MENU, [state](wxCommandEvent& event) {
        event.Skip();
        ++state->commands;
    });
}

void VarpickApp::HighlightMenuItem(std::size_t menuIndex, int itemId)
{
    ShowForInput();
    WatchMenus();
    wxMenuBar* bar = View().GetMenuBar();
    ASSERT_LT(menuIndex, bar->GetMenuCount());
    wxMenu* menu = bar->GetMenu(menuIndex);
    ASSERT_NE(wxNOT_FOUND, menu->GetMenuItems().IndexOf(menu->FindChildItem(itemId))) << itemId;
    PointAtMainWindow();

    // F10 opens the first menu, the right arrow each next one.
    PressKey(WXK_F10);
    ASSERT_TRUE(WaitFor([&] { return menuState->lastOpened == bar->GetMenu(0); })) << "F10 opened no menu";
    for (std::size_t i = 1; i <= menuIndex; ++i) {
        PressKey(WXK_RIGHT);
        ASSERT_TRUE(WaitFor([&] { return menuState->lastOpened == bar->GetMenu(i); })) << "menu " << i << " did not open";
    }
    // Down the items, one report per step, until the item is highlighted.
    for (std::size_t step = 0; menuState->highlighted != itemId; ++step) {
        ASSERT_LE(step, menu->GetMenuItemCount()) << "the highlight never reached " << itemId;
        const int before = menuState->highlights;
        PressKey(WXK_DOWN);
        // A step reports the item left (wxID_NONE) and then the item reached.
        ASSERT_TRUE(WaitFor([&] { return menuState->highlights > before && menuState->highlighted != wxID_NONE; }))
            << "the down arrow moved nothing";
    }
}

ShownAbout VarpickApp::ChooseAbout()
{
    ShownAbout shown;
    wxTEST_DIALOG(
        {
            HighlightMenuItem(2, wxID_ABOUT);
            PressKey(WXK_RETURN);
            EXPECT_TRUE(WaitFor([&] { return shown.count > 0; })) << "no About dialog";
        },
        ExpectAbout(&shown));
    return shown;
}
