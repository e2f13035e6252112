#include "tests/varpick/varpick_gui_fixture.h"

#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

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

namespace {

// The keys of VarpickApp::UseMenuItem, each sent by a timer once the toolkit has reported the step
// before. A timer, because on Windows an open menu runs a loop of its own until it closes, in which
// the test's code waits but timers still fire.
class MenuKeys : public wxTimer {
public:
    MenuKeys(const VarpickApp::MenuState& menuState, wxMenuBar* menuBar, std::size_t index, int id, int key,
             const std::function<void()>& beforeKey)
        : state(menuState), bar(menuBar), menuIndex(index), itemId(id), finalKey(key), whileHighlighted(beforeKey)
    {
    }

    bool Done() const { return step == Step::Done; }
    const std::string& Failure() const { return failure; }

protected:
    void Notify() override
    {
        if (watch.Time() > 60000) {
            Fail("the menu did not follow the keys");
            return;
        }
        wxMenu* menu = bar->GetMenu(menuIndex);
        switch (step) {
        case Step::Open:
#ifdef _WIN32
            // F10 only marks the first title, the arrows move along the titles, Down opens the menu; the
            // keys wait in the input queue until the menu's own loop reads them.
            Press(WXK_F10);
            for (std::size_t i = 0; i < menuIndex; ++i)
                Press(WXK_RIGHT);
            Press(WXK_DOWN);
            step = Step::Opening;
#else
            // F10 opens the first menu, each right arrow the next one.
            if (!pressedF10) {
                Press(WXK_F10);
                pressedF10 = true;
            } else if (state.lastOpened == bar->GetMenu(rights) && rights < menuIndex) {
                Press(WXK_RIGHT);
                ++rights;
            } else if (state.lastOpened == menu) {
                step = Step::Opening;
            }
#endif
            break;
        case Step::Opening:
            // Whether the menu has highlighted an item as it opened is known by now: the toolkit
            // reports both while it handles the one key.
            if (state.lastOpened == menu)
                step = Step::Moving;
            break;
        case Step::Moving:
            if (downs > 0 && (state.highlights == highlightsBefore || !InMenu(menu, state.highlighted)))
                break;  // the last step has not been reported yet
            if (state.highlighted == itemId) {
                if (whileHighlighted)
                    whileHighlighted();
                Press(finalKey);
#ifdef _WIN32
                // Escape closes the open menu there, and once more leaves the menu bar.
                if (finalKey == WXK_ESCAPE)
                    Press(WXK_ESCAPE);
#endif
                step = Step::Closing;
            } else if (downs > menu->GetMenuItemCount()) {
                Fail("the highlight never reached the item");
            } else {
                highlightsBefore = state.highlights;
                Press(WXK_DOWN);
                ++downs;
            }
            break;
        case Step::Closing:
            if (state.open == 0) {
                step = Step::Done;
                Stop();
            }
            break;
        case Step::Done:
            break;
        }
    }

private:
    enum class Step { Open, Opening, Moving, Closing, Done };

    static bool InMenu(wxMenu* menu, int id) { return id != wxID_NONE && menu->FindChildItem(id) != nullptr; }
    static void Press(int key) { wxUIActionSimulator().Char(key); }
    void Fail(const std::string& why)
    {
        failure = why;
        step = Step::Done;
        Stop();
        // An open menu would keep the test's code waiting: out of the menu, then out of the menu bar.
        Press(WXK_ESCAPE);
#ifdef _WIN32
        Press(WXK_ESCAPE);
#endif
    }

    const VarpickApp::MenuState& state;
    wxMenuBar* bar;
    std::size_t menuIndex;
    int itemId;
    int finalKey;
    std::function<void()> whileHighlighted;
    Step step = Step::Open;
    bool pressedF10 = false;
    std::size_t rights = 0;
    std::size_t downs = 0;
    int highlightsBefore = 0;
    std::string failure;
    wxStopWatch watch;
};

}  // namespace

void VarpickApp::UseMenuItem(std::size_t menuIndex, int itemId, int finalKey,
                             const std::function<void()>& whileHighlighted)
{
    ShowForInput();
    WatchMenus();
    wxMenuBar* bar = View().GetMenuBar();
    ASSERT_LT(menuIndex, bar->GetMenuCount());
    ASSERT_NE(nullptr, bar->GetMenu(menuIndex)->FindChildItem(itemId)) << itemId;
    PointAtMainWindow();

    // Nothing of an earlier use counts.
    menuState->lastOpened = nullptr;
    menuState->highlighted = wxID_NONE;
    MenuKeys keys(*menuState, bar, menuIndex, itemId, finalKey, whileHighlighted);
    keys.Start(20);
    ASSERT_TRUE(WaitFor([&] { return keys.Done(); }));
    ASSERT_EQ("", keys.Failure());
}

ShownAbout VarpickApp::ChooseAbout()
{
    ShownAbout shown;
    wxTEST_DIALOG(
        {
            UseMenuItem(2, wxID_ABOUT, WXK_RETURN);
            EXPECT_TRUE(WaitFor([&] { return shown.count > 0; })) << "no About dialog";
        },
        ExpectAbout(&shown));
    return shown;
}
