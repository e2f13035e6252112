/*
 * Reads back what a window shows on screen and measures it. ScreenPixels copies a control's area
 * into an image. CountPixels counts the pixels that a colour test such as IsRed or IsDark accepts,
 * and SaveShot keeps the image for a person to look at.
 */
#include "tests/support/screen_pixels.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/window.h>

wxImage ScreenPixels(const wxWindow& window)
{
    // Read through the parent's window: a control without a window of its own (a GTK label) has
    // none to read, and GTK's screen reads may give what the screen showed earlier.
    const wxWindow* parent = window.GetParent();
    // GetRect is in the parent's client coordinates, so it is also where the Blit reads the
    // parent's pixels; the window must therefore have a parent.
    const wxRect rect = window.GetRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    wxMemoryDC memory(bitmap);
    wxClientDC shown(const_cast<wxWindow*>(parent));
    memory.Blit(0, 0, rect.width, rect.height, &shown, rect.x, rect.y);
    // Takes the bitmap out of the memory DC before ConvertToImage reads it.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

int CountPixels(const wxImage& image, const std::function<bool(int red, int green, int blue)>& test)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                ++count;
    return count;
}

bool IsRed(int red, int green, int blue)
{
    // For example, (200, 40, 40) passes, while (140, 40, 40) and (200, 100, 40) do not.
    return red >= 150 && green <= 90 && blue <= 90;
}

bool IsDark(int red, int green, int blue)
{
    return red <= 90 && green <= 90 && blue <= 90;
}

void SaveShot(const wxImage& image, const std::string& name)
{
    const char* folder = std::getenv("ZERLA_TEST_SHOTS");
    if (!folder || !*folder)
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = wxString::FromUTF8(folder) + wxFILE_SEP_PATH + wxString::FromUTF8(name) + ".png";
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << "cannot save " << path.utf8_string();
}
