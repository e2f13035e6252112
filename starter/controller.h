#pragma once
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/process.h>

#include "prefs/pref_set.h"
#include "starter/tool_list.h"
#include "vardb/types.h"

class MainView;
class ProxyDialog;

// starter's application object: start-up and exit, the buttons of the main window, the database
// update through the download program and the installation of a database file.
class Controller : public wxApp {
public:
    Controller();
    ~Controller() override;

    bool OnInit() override;
    int OnExit() override;

    void OnButton(wxCommandEvent& event);

    // Installing a database file.
    // The version prefix of the file at path; -1 when it cannot be opened or is shorter than 4 bytes.
    static DatabaseVersion ReadDatabaseVersion(const std::string& path);
    // 0: not a variable database (or unreadable), -1: older than the installed one, 1: acceptable.
    static int CheckDatabaseFile(const std::string& path);
    // path is the file system's byte path of the candidate.
    void InstallDatabase(const std::string& path);

    // The database update through the download program.
    void UpdateDatabase();
    void OnDownloadFinished(wxProcessEvent& event);

    MainView* frame = nullptr;  // owned by the toolkit
    std::unique_ptr<wxLocale> locale;
    std::vector<ToolEntry> tools;
    std::unique_ptr<PrefSet> settings;

private:
    void EditProxySettings();
    void StoreProxySettings(const ProxyDialog& dialog);
    void LaunchTool(int id);
};

wxDECLARE_APP(Controller);
