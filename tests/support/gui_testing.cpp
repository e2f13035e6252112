#include "tests/support/gui_testing.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <string>

#include "tests/support/skip_report.h"
#include "tests/support/toolkit_warnings.h"
#include "wxcommon/window_size.h"

int GTestModalHookBase::activeBlocks = 0;

// Program-wide guard: a modal dialog that no wxTEST_DIALOG expects fails the test and is cancelled.
class UnexpectedDialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (GTestModalHookBase::activeBlocks > 0)
            return wxID_NONE;  // the block's own hook answers (or reports) it
        wxString what = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            what = box->GetMessage();
        ADD_FAILURE() << "unexpected modal dialog: " << what.utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wxWidgets assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

// Log messages would otherwise collect into a modal box at idle time; print them instead.
class StderrLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override
    {
        fprintf(stderr, "wxLog: %s\n", msg.utf8_string().c_str());
    }
};

void YieldUI(int milliseconds)
{
    wxStopWatch watch;
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

bool WaitFor(const std::function<bool()>& done)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 60000)
            return false;
        YieldUI(10);
    }
    return true;
}

bool ShowForInput(wxTopLevelWindow& window)
{
    window.Show();
    window.Raise();
    // A window manager places a new window only after it is shown, and activates it once it is where
    // it stays: input sent before would go where the window was before. Under X11 the window's size
    // counts the window manager's frame from then on; on Windows the frame is the window's own.
    return WaitFor([&] {
        return window.IsShownOnScreen() && window.IsActive()
#ifndef _WIN32
               && WindowManagerFrame(window) != wxSize(0, 0)
#endif
            ;
    });
}

int RunGuiTests(int argc, char** argv, wxApp* app)
{
    testing::InitGoogleTest(&argc, argv);
    FailTestsOnToolkitWarnings();
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new StderrLog);
    UnexpectedDialogGuard guard;
    guard.Register();
    // Closing a test's last window must not end the event loop that runs the tests.
    app->SetExitOnFrameDelete(false);

    int result = 1;
    app->CallAfter([&] {
        result = RunTestsReportingSkips();
        app->ExitMainLoop();
    });
    app->OnRun();
    guard.Unregister();
    wxEntryCleanup();
    if (ToolkitWarningsOutsideTests() > 0) {
        fprintf(stderr, "the toolkit complained %d times outside the tests (see above)\n", ToolkitWarningsOutsideTests());
        result = 1;
    }
    return result;
}
