// The main window as a user sees it: fixed size, texts, fonts, tool tips, the two rows, the icon.
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "starter/window_ids.h"
#include "tests/starter/starter_gui_fixture.h"
#include "tests/support/environment.h"
#include "wxcommon/window_size.h"
#ifndef _WIN32
#include "tests/support/program_window.h"
#endif

using namespace starter;

namespace {

// Collects the static texts exactly one level below the view, that is, the direct children of each
// of its direct children, in child order; the tests read them by index as title, "Variable
// Database" and the version, so a label placed deeper or straight on the view is not counted.
std::vector<wxStaticText*> Labels(const MainView& view)
{
    std::vector<wxStaticText*> labels;
    for (wxWindow* panel : view.GetChildren()) {
        for (wxWindow* child : panel->GetChildren()) {
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                labels.push_back(label);
        }
    }
    return labels;
}

// Screen position with the window's size, for aiming the simulated mouse, which works in screen
// coordinates and not in the parent's.
wxRect ScreenRect(const wxWindow* window)
{
    return wxRect(window->GetScreenPosition(), window->GetSize());
}

}  // namespace

TEST_F(StarterApp, MainWindowIsFixedWithOnlyTheCloseBox)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    MainView& view = View();
    EXPECT_EQ("Zerla Updater", Utf8(view.GetTitle()));
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(&view, App().GetTopWindow());
    EXPECT_TRUE(view.HasFlag(wxCAPTION));
    EXPECT_TRUE(view.HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(view.HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(view.HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(view.HasFlag(wxMINIMIZE_BOX));
    EXPECT_FALSE(view.HasFlag(wxMAXIMIZE_BOX));
    // One size, whatever the user tries, also once the window manager's frame is known.
    ASSERT_TRUE(ShowForInput(view));
    const wxSize size = view.GetSize();
    EXPECT_EQ(size, view.GetMinSize());
    EXPECT_EQ(size, view.GetMaxSize());
    // Asks for 100 pixels more each way; with the minimum and maximum both pinned to the current
    // size, the size must stay as it was once the event loop has run.
    view.SetSize(size.x + 100, size.y + 100);
    YieldUI();
    EXPECT_EQ(size, view.GetSize());
    EXPECT_EQ(7u, view.GetIcons().GetIconCount());
}

// Every control of the window has at least its best size inside the client area, the rows one under
// the other, and the client area is at least that of a window of 325 by 125 (device-independent pixels).
static void ExpectContentHasItsRoom(const MainView& view)
{
    // ClientAreaFor turns the smallest allowed window size into the client area such a window
    // would have, so the window's frame does not count against the content.
    const wxSize client = view.GetClientSize();
    const wxSize least = ClientAreaFor(view, view.FromDIP(wxSize(325, 125)));
    EXPECT_GE(client.x, least.x);
    EXPECT_GE(client.y, least.y);
    // The first child is taken as the one panel that fills the client area; the child rectangles
    // below are relative to it, so the client area's origin is 0,0.
    wxWindow* panel = view.GetChildren().front();
    EXPECT_EQ(client, panel->GetSize());
    for (wxWindow* child : panel->GetChildren()) {
        const wxRect rect = child->GetRect();
        SCOPED_TRACE(Utf8(child->GetLabel()));
        EXPECT_TRUE(wxRect(client).Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_GE(rect.width, child->GetBestSize().x);
        EXPECT_GE(rect.height, child->GetBestSize().y);
    }
    const std::vector<wxStaticText*> labels = Labels(view);
    ASSERT_EQ(3u, labels.size());
    const wxRect update = view.FindWindow(ID_UPDATE_DATABASE)->GetRect();
    // GetBottom is y + height - 1, so "less than" the next label's y means the two rows do not
    // overlap by even one pixel.
    EXPECT_LT(labels[0]->GetRect().GetBottom(), labels[1]->GetRect().y);
    EXPECT_LT(labels[1]->GetRect().GetBottom(), update.y);
    // The version label must end before the proxy button starts, so a longer version text cannot
    // run under the buttons.
    EXPECT_LT(view.VersionLabel()->GetRect().GetRight(), view.FindWindow(ID_PROXY_SETTINGS)->GetRect().x);
}

TEST_F(StarterApp, ContentHasItsRoom)
{
    ASSERT_TRUE(Start());
    ExpectContentHasItsRoom(View());
    // Also once the window manager's frame is known.
    ASSERT_TRUE(ShowForInput(View()));
    ExpectContentHasItsRoom(View());
}

TEST_F(StarterApp, ContentHasItsRoomInGerman)
{
    if (!PathExists(File("lang/de/starter.mo")))
        GTEST_SKIP() << "the catalogs are not built";
    // Where the language does not follow the environment, the system language decides it, so only
    // a German system can show the German texts.
    if (!LanguageFollowsEnvironment() && wxLocale::GetSystemLanguage() != wxLANGUAGE_GERMAN_GERMANY)
        GTEST_SKIP() << "the Windows system language is not German: the run of this test program under Wine "
                        "started with LANG=de_DE.UTF-8 checks it";
    ASSERT_TRUE(StartInLanguage("de_DE.UTF-8"));
    // The catalogs can exist while the system has no German locale; then the texts would stay
    // English and the layout check would prove nothing.
    if (!App().Locale()->IsOk())
        GTEST_SKIP() << "no German system locale";
    // Confirms that the translation was really loaded before the longer German labels are
    // measured.
    ASSERT_EQ("Proxy-Einstellungen", Utf8(View().FindWindow(ID_PROXY_SETTINGS)->GetLabel()));
    ASSERT_TRUE(ShowForInput(View()));
    ExpectContentHasItsRoom(View());
}

#ifndef _WIN32
// A window manager's frame lies around the window and takes nothing from it: the window is as large
// under the test's window manager as on a display without one, in the test and as a program of its own.
TEST_F(StarterApp, WindowIsTheSameWithAndWithoutAWindowManager)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ShowForInput(View()));
    // A zero frame would mean there is no window manager, and then both sizes below would
    // trivially match.
    ASSERT_NE(wxSize(0, 0), WindowManagerFrame(View())) << "the window tests run under a window manager";
    const wxSize client = View().GetClientSize();
    TempFolder runFolder;
    // The program is started on its own and its window is measured, once on this display and once
    // on a display of its own that has no window manager.
    EXPECT_EQ(client, ProgramWindowSize(runFolder.Path(), "starter", "^Zerla Updater$", TestDisplay::ThisOne));
    EXPECT_EQ(client, ProgramWindowSize(runFolder.Path(), "starter", "^Zerla Updater$",
                                        TestDisplay::OwnWithoutWindowManager));
}
#endif

TEST_F(StarterApp, MainWindowShowsTitleDatabaseAndVersion)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    const std::vector<wxStaticText*> labels = Labels(View());
    ASSERT_EQ(3u, labels.size());
    EXPECT_EQ("Zerla Updater", Utf8(labels[0]->GetLabel()));
    EXPECT_EQ(20, labels[0]->GetFont().GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, labels[0]->GetFont().GetWeight());
    EXPECT_EQ("Variable Database", Utf8(labels[1]->GetLabel()));
    EXPECT_EQ(10, labels[1]->GetFont().GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, labels[1]->GetFont().GetWeight());
    EXPECT_EQ(View().VersionLabel(), labels[2]);
    EXPECT_EQ("Current Version: 12", VersionLabel());
    EXPECT_NE(wxFONTWEIGHT_BOLD, labels[2]->GetFont().GetWeight());

    const auto* proxy = dynamic_cast<wxButton*>(View().FindWindow(ID_PROXY_SETTINGS));
    const auto* update = dynamic_cast<wxButton*>(View().FindWindow(ID_UPDATE_DATABASE));
    ASSERT_NE(nullptr, proxy);
    ASSERT_NE(nullptr, update);
    EXPECT_EQ("Proxy Settings", Utf8(proxy->GetLabel()));
    EXPECT_EQ("Set up your proxy settings", Utf8(proxy->GetToolTipText()));
    EXPECT_EQ("Update Database", Utf8(update->GetLabel()));
    EXPECT_EQ("Check for updates on the internet", Utf8(update->GetToolTipText()));

    // Picture left of the title at the top, centred; "Variable Database" above the bottom row at the
    // left; the version at the left end of the bottom row, the buttons at its right end.
    wxStaticBitmap* picture = nullptr;
    // Keeps the last bitmap among the title's siblings; the assertion below fails if there is
    // none.
    for (wxWindow* child : labels[0]->GetParent()->GetChildren()) {
        if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
            picture = bitmap;
    }
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(View().FromDIP(32), picture->GetBitmap().GetWidth());
    const wxRect client(View().GetClientAreaOrigin(), View().GetClientSize());
    const wxRect pictureRect = picture->GetRect();
    const wxRect titleRect = labels[0]->GetRect();
    const int border = View().FromDIP(5);
    EXPECT_EQ(View().FromDIP(10), pictureRect.y);
    EXPECT_EQ(View().FromDIP(10), titleRect.y);
    // GetRight is x + width - 1, so adding 1 gives the first column after the picture; for
    // example, a picture at x=100 that is 32 wide ends at 131, so with a border of 5 the title
    // starts at 137.
    EXPECT_EQ(pictureRect.GetRight() + 1 + border, titleRect.x);
    // Centred means the gap right of the title equals the picture's left offset, allowing one
    // pixel for an odd leftover.
    EXPECT_NEAR(client.width - 1 - titleRect.GetRight(), pictureRect.x, 1) << "title row centred";
    EXPECT_EQ(border, labels[1]->GetRect().x);
    EXPECT_EQ(border, labels[2]->GetRect().x);
    EXPECT_LT(labels[1]->GetRect().GetBottom(), proxy->GetRect().y);
    EXPECT_EQ(proxy->GetRect().GetRight() + 1, update->GetRect().x);
    // The update button ends one border short of the client's right edge and, on the next line, of
    // its bottom edge.
    EXPECT_EQ(client.width - border, update->GetRect().GetRight() + 1);
    EXPECT_EQ(client.height - border, update->GetRect().GetBottom() + 1);
}

TEST_F(StarterApp, VersionLabelGrowsInPlaceWithoutMovingTheButtons)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ("Current Version: -1", VersionLabel());
    const wxRect label = View().VersionLabel()->GetRect();
    const wxRect proxy = View().FindWindow(ID_PROXY_SETTINGS)->GetRect();
    // INT32_MIN gives the longest text an int32 version can have, eleven characters with the sign.
    View().SetDatabaseVersion(INT32_MIN);
    // Lets the layout triggered by the new text run before the rectangles are read.
    YieldUI();
    EXPECT_EQ("Current Version: -2147483648", VersionLabel());
    EXPECT_EQ(label.x, View().VersionLabel()->GetRect().x);
    EXPECT_GT(View().VersionLabel()->GetRect().width, label.width);
    EXPECT_EQ(proxy, View().FindWindow(ID_PROXY_SETTINGS)->GetRect());
    // Even at its widest, the label keeps a 5 DIP gap to the proxy button.
    EXPECT_GE(proxy.x - View().VersionLabel()->GetRect().GetRight() - 1, View().FromDIP(5))
        << "the widest version keeps clear of the buttons";
}

TEST_F(StarterApp, RealClickOnProxySettingsReachesTheController)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ShowForInput(View()));
    wxWindow* button = View().FindWindow(ID_PROXY_SETTINGS);
    // Taken after ShowForInput, so the window is placed and the screen position is final.
    const wxRect rect = ScreenRect(button);
    bool shown = false;
    wxUIActionSimulator mouse;
    // The click does not open the dialog at once; the dialog expectation answers it, and this
    // block waits until that has happened.
    wxTEST_DIALOG(
        {
            mouse.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            YieldUI();
            mouse.MouseClick();
            EXPECT_TRUE(WaitFor([&] { return shown; }));
        },
        ExpectProxyDialog([&](ProxyDialog& dialog) {
            // The flag is set inside the dialog handler, so WaitFor above ends only once the real
            // mouse click has gone through the controller and opened the dialog.
            shown = true;
            EXPECT_EQ("Proxy Settings", Utf8(dialog.GetTitle()));
            // Cancel closes the dialog without storing anything.
            return wxID_CANCEL;
        }));
}
