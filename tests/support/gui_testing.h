#pragma once
// Include this instead of <wx/testing.h> in window tests: wxTEST_DIALOG then answers dialogs through
// GTestModalHook, so a missing or unexpected dialog fails the GoogleTest case instead of hanging.
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/dialog.h>
#include <wx/textdlg.h>
#include <wx/string.h>

#include <functional>

class wxApp;
class wxTopLevelWindow;

// Counts the wxTEST_DIALOG blocks that are running, so the program-wide guard steps aside for them.
class GTestModalHookBase {
protected:
    static int activeBlocks;
    friend class UnexpectedDialogGuard;
};

#include <wx/testing.h>

class GTestModalHook : public wxTestingModalHook, private GTestModalHookBase {
public:
    GTestModalHook(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func), file_(file ? file : ""), line_(line)
    {
        ++activeBlocks;
    }
    ~GTestModalHook() override { --activeBlocks; }

protected:
    int Enter(wxDialog* dialog) override
    {
        const int result = wxTestingModalHook::Enter(dialog);
        // Never show a dialog for real: the failure is reported, the dialog answers Cancel.
        return result == wxID_NONE ? wxID_CANCEL : result;
    }
    void ReportFailure(const wxString& message) override
    {
        ADD_FAILURE_AT(file_.c_str(), line_) << message.utf8_string();
    }

private:
    std::string file_;
    int line_;
};

#undef wxTEST_DIALOG_HOOK_CLASS
#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook

// Answers a wxTextEntryDialog (and wxPasswordEntryDialog) with a text and a button.
template <>
class wxExpectModal<wxTextEntryDialog> : public wxExpectModalBase<wxTextEntryDialog> {
public:
    explicit wxExpectModal(const wxString& value, int id = wxID_OK) : value_(value), id_(id) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        dialog->SetValue(value_);
        return id_;
    }

private:
    wxString value_;
    int id_;
};

// Runs the GoogleTest cases inside the event loop of app, which becomes the application object.
// A dialog shown outside wxTEST_DIALOG, any wxWidgets assertion and any complaint of GTK (a critical or a
// warning on standard error, or a fault report of its drawing library) fail the current test. The exit
// code reports skips as tests/support/skip_report.h says.
int RunGuiTests(int argc, char** argv, wxApp* app);

// Lets the toolkit process what is pending: call after every simulated mouse or key action.
void YieldUI(int milliseconds = 50);

// Lets the event loop run until done() holds; false after a generous limit (a hang, not a slow run).
bool WaitFor(const std::function<bool()>& done);

// Shows and raises window and waits until it takes real input (mouse, keys) where it stands, placed
// and activated by the window manager; false when it never does.
bool ShowForInput(wxTopLevelWindow& window);
