// Start-up and exit of the real application object.
#include "tests/varpick/varpick_gui_fixture.h"

TEST_F(VarpickApp, MissingDatabaseFileEndsStartWithErrorBox)
{
    WritePrefSet("2\r\n");
    ShownMessage box;
    bool started = true;
    wxTEST_DIALOG(started = Init(), ExpectMessage(&box, wxOK));
    EXPECT_FALSE(started);
    EXPECT_EQ("Couldn't find database file", Utf8(box.message));
    EXPECT_EQ("Error", Utf8(box.caption));
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_EQ(nullptr, App().settings);
    EXPECT_EQ(nullptr, App().frame);
    EXPECT_TRUE(wxTopLevelWindows.empty());
}
