/*
 * Works out a window's client area from a whole-window size, adding the window manager's frame
 * back to it.
 */
#include "wxcommon/window_size.h"

#include <wx/toplevel.h>

wxSize ClientAreaFor(const wxTopLevelWindow& window, const wxSize& size)
{
    return window.WindowToClientSize(size) + WindowManagerFrame(window);
}

wxSize SetClientAreaFor(wxTopLevelWindow& window, const wxSize& size, const wxSize& content)
{
    wxSize client = ClientAreaFor(window, size);
    // IncTo grows each side on its own: with a client area of 400x300 and content of 500x200, the
    // result is 500x300.
    client.IncTo(content);
    window.SetClientSize(client);
    return client;
}
