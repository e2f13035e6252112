/*
 * Builds the application icon from PNG images held in memory, decoding each entry of AppIconImages
 * into one icon of a bundle.
 */
#include "wxcommon/app_icon.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "resources/icon/icon_images.h"

static wxIcon IconFromPng(const IconImage& image)
{
    // wxImage can decode a PNG stream only through a registered handler; it is added the first
    // time it is needed.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(image.bytes, image.size);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG)));
    return icon;
}

wxIconBundle AppIconBundle()
{
    wxIconBundle bundle;
    for (std::size_t i = 0; i < AppIconImageCount; ++i)
        bundle.AddIcon(IconFromPng(AppIconImages[i]));
    return bundle;
}

// Each call builds the whole bundle again, decoding every image, and then picks one icon from it.
wxIcon AppIcon()
{
    // The size the toolkit gives an icon loaded without a requested size (32 pixels here).
    return AppIconBundle().GetIcon(wxDefaultSize);
}
