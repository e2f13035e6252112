// The window-test frame itself: dialogs are answered by the hook, never shown.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "tests/support/gui_testing.h"

TEST(GuiTestFrame, AnswersExpectedMessageBox)
{
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Proceed?", "Question", wxYES_NO | wxICON_QUESTION),
                  wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(wxNO, answer);
}

TEST(GuiTestFrame, AnswersTextEntry)
{
    wxTextEntryDialog dialog(nullptr, "Query", "Apply Filter", "old");
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), wxExpectModal<wxTextEntryDialog>("new"));
    EXPECT_EQ(wxID_OK, result);
    EXPECT_EQ("new", dialog.GetValue());
}

TEST(GuiTestFrame, FramesShowAndClose)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe");
    frame->Show();
    YieldUI();
    EXPECT_TRUE(frame->IsShown());
    frame->Close(true);
    YieldUI();
}

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv, new wxApp);
}
