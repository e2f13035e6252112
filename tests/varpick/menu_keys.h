#pragma once
// A frame's menu bar driven by the keyboard in the window tests, as a user without a mouse does.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <wx/defs.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

class wxFrame;
class wxMenu;
class wxMenuBar;

// What the toolkit has reported of a frame's menus since WatchMenus.
struct MenuReports {
    int open = 0;  // menus opened and not yet closed
    wxMenu* lastOpened = nullptr;
    int highlighted = wxID_NONE;
    int highlights = 0;  // highlight reports so far
    int commands = 0;    // menu commands the frame passed on
};

// Starts noting the frame's menu reports, for as long as the frame lives.
std::shared_ptr<MenuReports> WatchMenus(wxFrame& frame);

// Opens the menu bar's menu at index, moves the highlight down to the item id and presses key (Enter
// chooses the item, Escape closes the menu); beforeKey runs just before that key, with the item
// highlighted. A timer sends each key once the toolkit has reported the step before: on Windows an
// open menu runs a loop of its own until it closes, in which the test's code waits but timers still
// fire. Start it (e.g. every 20 ms) and wait for Done.
class MenuKeys : public wxTimer {
public:
    MenuKeys(const MenuReports& reports, wxMenuBar* menuBar, std::size_t index, int id, int key,
             const std::function<void()>& beforeKey);

    bool Done() const { return step == Step::Done; }
    // Empty unless the menu did not follow the keys.
    const std::string& Failure() const { return failure; }

protected:
    void Notify() override;

private:
    enum class Step { Open, Opening, Moving, Closing, Done };

    static bool InMenu(wxMenu* menu, int id);
    static void Press(int key);
    void Fail(const std::string& why);

    const MenuReports& state;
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
