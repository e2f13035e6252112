#pragma once
// Set-up of starter's window tests: the real Controller started on a temporary program folder.
//
//   TEST_F(StarterApp, Something)
//   {
//       WriteDatabase(12);                  // "vars.zerladb" of version 12
//       Start();                            // Controller::OnInit without arguments
//       Click(ID_PROXY_SETTINGS);           // a click on a button of the main window
//   }                                       // TearDown closes the window and runs OnExit
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "starter/controller.h"
#include "starter/main_view.h"
#include "starter/proxy_dialog.h"
#include "tests/support/app_window_test.h"

// Answers the proxy dialog with what act does to it (read it, fill it) and returns.
class ExpectProxyDialog : public wxExpectModalBase<starter::ProxyDialog, ExpectProxyDialog> {
public:
    explicit ExpectProxyDialog(std::function<int(starter::ProxyDialog&)> action) : act(std::move(action)) {}

protected:
    int OnInvoked(starter::ProxyDialog* dialog) const override { return act(*dialog); }

private:
    std::function<int(starter::ProxyDialog&)> act;
};

// What the password prompt showed, filled in by ExpectPassword.
struct ShownPrompt {
    std::string message;
    std::string caption;
    bool masked = false;
    int count = 0;
};

// Answers the password prompt with a typed text and a button.
class ExpectPassword : public wxExpectModalBase<wxPasswordEntryDialog, ExpectPassword> {
public:
    ExpectPassword(ShownPrompt* shownPrompt, const wxString& text, int button = wxID_OK)
        : shown(shownPrompt), typed(text), id(button)
    {
    }

protected:
    int OnInvoked(wxPasswordEntryDialog* dialog) const override;

private:
    ShownPrompt* shown;
    wxString typed;
    int id;
};

class StarterApp : public AppWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "vars.zerladb" in the program folder: the schema only, packed with version.
    void WriteDatabase(DatabaseVersion version);
    // "pref.set" in the program folder, its eight lines.
    void WritePrefSet(const std::string& server, int port, int logonType, const std::string& user,
                      const std::string& password);
    // A program in the program folder under the name starter gives windowsName on this platform: a
    // copy of tests/support/fake_program.cpp that follows orders (one a line, as that file lists).
    void WriteProgram(const std::string& windowsName, const std::string& orders);
    // The path starter starts for the program called windowsName.
    std::string ProgramPath(const std::string& windowsName) const;
    // The arguments that a program with the order "args name" got, its own path first; empty when
    // it did not run.
    std::vector<std::string> RecordedArguments(const std::string& name) const;

    // Runs the real Controller::OnInit with these command-line arguments after the program name.
    bool Start(const std::vector<std::string>& arguments = {});
    // Start without arguments with LANGUAGE, LC_ALL and LANG set to locale.
    bool StartInLanguage(const char* locale);

    starter::Controller& App() const;
    starter::MainView& View() const { return *App().Frame(); }
    std::string VersionLabel() const;

    // A click on a button of the main window, passed on as the toolkit does.
    void Click(int id);

private:
    std::vector<std::string> argumentStore;
    std::vector<char*> argumentPointers;
};

// True while this process has a child process, running or ended and not yet collected by the
// toolkit. A program is started by a fork before the action that starts it returns, so false right
// after an action proves that it started nothing.
bool HasChildProcess();
