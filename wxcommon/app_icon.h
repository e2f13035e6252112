#pragma once
#include <wx/icon.h>
#include <wx/iconbndl.h>

// The window icon "A" of both programs: seven images from 256 down to 16 pixels.
// On Windows it is the icon resource "A"; elsewhere the same images are built into the program.
wxIconBundle AppIconBundle();
// The image closest to the toolkit's default icon size.
wxIcon AppIcon();
