#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/process.h>

#include "prefs/pref_set.h"
#include "starter/tool_list.h"
#include "vardb/db_file_header.h"
#include "vardb/types.h"

namespace starter {

class MainView;

// What Controller::CheckDatabaseFile finds in a candidate file; the numbers are the check's results.
enum class DatabaseFileCheck : int {
    Older = -1,      // a variable database older than the installed one
    Invalid = 0,     // not a variable database, or unreadable
    Acceptable = 1,  // the same version as the installed one or newer, or nothing is installed
};

// starter's application object: start-up and exit, the buttons of the main window, the database
// update through the download program and the installation of a database file.
class Controller : public wxApp {
public:
    Controller();
    ~Controller() override;

    bool OnInit() override;
    int OnExit() override;

    void OnButton(wxCommandEvent& event);

    // Installing a database file. A candidate is read whole once, and what is checked, asked about
    // and installed are those bytes, so a file that changes on disk meanwhile cannot slip in.
    // The version prefix of the file at path; -1 when it cannot be opened or is shorter than 4 bytes.
    static DatabaseVersion ReadDatabaseVersion(const std::string& path);
    // Reads the candidate at path, probes it and compares its version with the installed one;
    // changes nothing.
    static DatabaseFileCheck CheckDatabaseFile(const std::string& path);
    // The same for a candidate already read (nothing when it could not be read whole).
    static DatabaseFileCheck CheckDatabaseBytes(const std::optional<DatabaseFileBytes>& candidate);
    // path is the file system's byte path of the candidate.
    void InstallDatabase(const std::string& path);
    // Installs the candidate read from path before: checks, asks or refuses, replaces "vars.zerladb"
    // with exactly these bytes, reports and refreshes the version label.
    void InstallDatabase(const std::string& path, const std::optional<DatabaseFileBytes>& candidate);

    // The database update through the download program.
    void UpdateDatabase();
    void OnDownloadFinished(wxProcessEvent& event);

    // What one run holds, for the window tests.
    MainView* Frame() const { return frame; }
    const wxLocale* Locale() const { return locale.get(); }
    const std::vector<ToolEntry>& Tools() const { return tools; }

private:
    void EditProxySettings();
    void LaunchTool(int id);

    // Set by OnInit, every one of them, so that nothing of an earlier run in the same process (the
    // window tests) is left over.
    MainView* frame = nullptr;  // owned by the toolkit
    std::unique_ptr<wxLocale> locale;
    std::vector<ToolEntry> tools;
    std::unique_ptr<PrefSet> settings;
};

}  // namespace starter

wxDECLARE_APP(starter::Controller);
