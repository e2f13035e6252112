// The window-test frame itself: dialogs are answered by the hook, never shown.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <gtest/gtest-spi.h>
#ifndef _WIN32
#include <glib.h>
#endif

#include "tests/support/app_window_test.h"
#include "tests/support/gui_testing.h"

TEST(GuiTestFrame, AnswersExpectedMessageBox)
{
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Proceed?", "Question", wxYES_NO | wxICON_QUESTION),
                  wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(wxNO, answer);
}

// The message box expectation of both programs' window tests: a question gets the test's answer, any
// other box OK; what the boxes showed is kept in one record or in a list.
TEST(GuiTestFrame, ExpectMessageAnswersQuestionsAndRecordsTheBoxes)
{
    const struct {
        long style;
        int answer;
        int result;
    } cases[] = {
        {wxYES_NO | wxICON_QUESTION, wxYES, wxYES},
        {wxYES_NO | wxICON_QUESTION, wxNO, wxNO},
        {wxYES_NO | wxICON_QUESTION, wxCANCEL, wxCANCEL},
        {wxOK | wxICON_ERROR, wxOK, wxOK},
        {wxOK | wxICON_ERROR, wxNO, wxOK},
    };
    const wxString caption = wxString::FromUTF8("Caption \xC3\xA4");
    ShownMessage last;
    std::vector<ShownMessage> all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        int result = 0;
        wxTEST_DIALOG(result = wxMessageBox("Proceed?", caption, c.style), ExpectMessage(&last, c.answer));
        EXPECT_EQ(c.result, result);
        wxTEST_DIALOG(result = wxMessageBox("Again?", "Second", c.style), ExpectMessage(&all, c.answer));
        EXPECT_EQ(c.result, result);
    }
    EXPECT_EQ("Proceed?", last.message);
    EXPECT_EQ("Caption \xC3\xA4", last.caption);
    EXPECT_EQ(wxOK | wxICON_ERROR, last.style & (wxOK | wxYES_NO | wxICON_MASK));
    EXPECT_EQ(5, last.count);
    ASSERT_EQ(5u, all.size());
    EXPECT_EQ((std::vector<std::string>(5, "Again?")), Messages(all));
    EXPECT_EQ(wxYES_NO | wxICON_QUESTION, all[0].style & (wxOK | wxYES_NO | wxICON_MASK));
}

TEST(GuiTestFrame, ExpectMessageFailsAQuestionWithoutYesNoOrCancel)
{
    ShownMessage box;
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        wxTEST_DIALOG(result = wxMessageBox("Proceed?", "Question", wxYES_NO), ExpectMessage(&box, wxOK)),
        "a question needs the answer wxYES, wxNO or wxCANCEL: Proceed?");
    EXPECT_EQ(wxCANCEL, result);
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

#ifndef _WIN32
// GTK's complaints come through GLib's logging, criticals (a failed check of an argument) and warnings
// alike; each fails the test that is running, while other libraries' messages pass.
TEST(GuiTestFrame, ToolkitComplaintsFailTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_CRITICAL, "gtk_widget_show: assertion failed"),
                            "Gtk-CRITICAL: gtk_widget_show: assertion failed");
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_WARNING, "Negative content width"),
                            "Gtk-WARNING: Negative content width");
    EXPECT_NONFATAL_FAILURE(g_log("Gdk", G_LOG_LEVEL_CRITICAL, "gdk_window_get_origin"), "Gdk-CRITICAL");
    g_log("Gtk", G_LOG_LEVEL_MESSAGE, "a plain message");
    g_log("dbind", G_LOG_LEVEL_WARNING, "no accessibility bus");
}
#endif

// Under a window manager a new window is placed after it is shown: the wait ends where it stays.
TEST(GuiTestFrame, ShowForInputWaitsForTheActiveWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Input");
    EXPECT_TRUE(ShowForInput(*frame));
    EXPECT_TRUE(frame->IsActive());
    frame->Destroy();
    YieldUI();
}

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv, new wxApp);
}
