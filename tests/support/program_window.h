#pragma once
// A built program run for a look at its window as X11 sees it (Linux).
#include <string>

#include <wx/gdicmn.h>

enum class TestDisplay {
    ThisOne,                  // the test's display, with its window manager
    OwnWithoutWindowManager,  // a virtual display of the run's own, without a window manager
};

// Copies the built program named name (from BuiltProgramFolder) into folder unless it is there already;
// folder becomes its program folder. Runs it on display until its first visible window whose title matches titleRegex
// shows, and ends it. The window's size without a window manager's frame; wxDefaultSize when no such
// window showed within 20 s.
wxSize ProgramWindowSize(const std::string& folder, const std::string& name, const std::string& titleRegex,
                         TestDisplay display);
