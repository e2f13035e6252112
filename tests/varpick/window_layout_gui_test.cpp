// The main window's room on a desktop: at its least size every control has the room it needs, and a
// window manager's frame takes nothing from the window.
#include <wx/stattext.h>

#include "tests/varpick/controller_gui_rows.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "wxcommon/window_size.h"
#ifndef _WIN32
#include "tests/support/program_window.h"
#endif

TEST_F(VarpickApp, ContentHasItsRoomAtTheLeastSize)
{
    ASSERT_TRUE(Start(kControllerRows));
    ShowForInput();
    ExpectContentHasItsRoom();
    // A short model name shows whole under the label's text.
    const wxStaticText* label = View().AvailableLabel();
    EXPECT_EQ("Available Variables for\nDelta 6 kW", Utf8(label->GetLabelText()));
    for (const wxString& line : wxSplit(label->GetLabelText(), '\n'))
        EXPECT_LE(label->GetTextExtent(line).x, label->GetClientSize().x) << Utf8(line);
}

// A long description and long lists of choices leave every control where it is, at any window size.
TEST_F(VarpickApp, LongInformationTextsLeaveEveryControlInItsPlace)
{
    ASSERT_TRUE(Start(LongInformationRows()));
    ExpectLongInformationTextsKeepTheLayout("long-information");
}

#ifndef _WIN32
// The window is as large under the test's window manager as on a display without one, in the test
// and as a program of its own: 600 by 500 with its menu bar and status bar.
TEST_F(VarpickApp, WindowIsTheSameWithAndWithoutAWindowManager)
{
    ASSERT_TRUE(Start(kControllerRows));
    ShowForInput();
    const wxSize window = View().GetSize() - WindowManagerFrame(View());
    EXPECT_EQ(wxSize(600, 500), window);
    TempFolder runFolder;
    WritePackedDatabase(runFolder.File("vars.zerladb"), kControllerRows);
    EXPECT_EQ(window, ProgramWindowSize(runFolder.Path(), "Varpick", "^Varpick$", TestDisplay::ThisOne));
    EXPECT_EQ(window, ProgramWindowSize(runFolder.Path(), "Varpick", "^Varpick$", TestDisplay::OwnWithoutWindowManager));
}
#endif
