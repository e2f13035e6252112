#include <wx/toplevel.h>

#include "wxcommon/window_size.h"

wxSize WindowManagerFrame(const wxTopLevelWindow& window)
{
    // GTK counts the decorations it knows of in a top-level window's size; this is the size without them.
    int width = 0;
    int height = 0;
    window.GTKDoGetSize(&width, &height);
    return window.GetSize() - wxSize(width, height);
}
