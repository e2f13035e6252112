#pragma once
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The part of a top-level window's size that its program does not draw: under X11 the window manager's
// frame and title bar around the program's window, as far as they are known yet (they are not before a
// program's first window is shown); on Windows nothing, the frame being the program's own.
wxSize WindowManagerFrame(const wxTopLevelWindow& window);

// The client area window has when its size is size as this platform counts a window's size: on Windows
// with the frame and title bar, under X11 without the window manager's frame, which lies outside the
// program's window; less the menu bar and the status bar.
wxSize ClientAreaFor(const wxTopLevelWindow& window, const wxSize& size);

// Gives window the client area ClientAreaFor(size), or more where content needs more, and returns it.
// Set as a client area, it stays when the window manager's frame becomes known after the window is
// shown: a size set as a whole would lose that frame's room from the client area instead.
wxSize SetClientAreaFor(wxTopLevelWindow& window, const wxSize& size, const wxSize& content);
