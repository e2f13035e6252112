/*
 * On Windows, the window manager draws no part of a window's size outside the program.
 */
#include "wxcommon/window_size.h"

wxSize WindowManagerFrame(const wxTopLevelWindow&)
{
    return wxSize(0, 0);
}
