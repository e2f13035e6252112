#include "tests/varpick/menu_keys.h"

#include <algorithm>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

std::shared_ptr<MenuReports> WatchMenus(wxFrame& frame)
{
    // Shared with the handlers, which go with the window.
    auto reports = std::make_shared<MenuReports>();
    frame.Bind(wxEVT_MENU_OPEN, [reports](wxMenuEvent& event) {
        event.Skip();
        ++reports->open;
        reports->lastOpened = event.GetMenu();
    });
    frame.Bind(wxEVT_MENU_CLOSE, [reports](wxMenuEvent& event) {
        event.Skip();
        reports->open = std::max(0, reports->open - 1);
    });
    frame.Bind(wxEVT_MENU_HIGHLIGHT, [reports](wxMenuEvent& event) {
        event.Skip();
        reports->highlighted = event.GetMenuId();
        ++reports->highlights;
    });
    // Counted before the application object handles it.
    frame.Bind(wxEVT_MENU, [reports](wxCommandEvent& event) {
        event.Skip();
        ++reports->commands;
    });
    return reports;
}

MenuKeys::MenuKeys(const MenuReports& reports, wxMenuBar* menuBar, std::size_t index, int id, int key,
                   const std::function<void()>& beforeKey)
    : state(reports), bar(menuBar), menuIndex(index), itemId(id), finalKey(key), whileHighlighted(beforeKey)
{
}

void MenuKeys::Notify()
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

bool MenuKeys::InMenu(wxMenu* menu, int id)
{
    return id != wxID_NONE && menu->FindChildItem(id) != nullptr;
}

void MenuKeys::Press(int key)
{
    wxUIActionSimulator().Char(key);
}

void MenuKeys::Fail(const std::string& why)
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
