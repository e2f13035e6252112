#pragma once
// What the user sees of a window: its pixels as the screen shows them, for checks of what is painted
// (a colour, a place) rather than of the properties that should lead to it.
#include <functional>
#include <string>

#include <wx/image.h>

class wxWindow;

// The pixels shown where a control is, at its place in its parent window (not a top-level window). The
// window must be on screen and uncovered.
wxImage ScreenPixels(const wxWindow& window);

// How many pixels of the image satisfy the test of their red, green and blue values.
int CountPixels(const wxImage& image, const std::function<bool(int red, int green, int blue)>& test);

// Pixels of a red text: strongly red, little green and blue.
bool IsRed(int red, int green, int blue);
// Pixels of a black (or dark grey) text.
bool IsDark(int red, int green, int blue);

// With the environment variable ZERLA_TEST_SHOTS naming a folder, saves image there as name.png, for a
// person to look at; without it, does nothing.
void SaveShot(const wxImage& image, const std::string& name);
