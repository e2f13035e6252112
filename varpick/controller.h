#pragma once
#include <memory>
#include <string>
#include <vector>

#include <wx/aboutdlg.h>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/listctrl.h>

#include "prefs/pref_set.h"
#include "vardb/types.h"
#include "vardb/var_database.h"

namespace varpick {

class MainView;

// Varpick's application object: start-up and exit, and every handler of the program.
class Controller : public wxApp {
public:
    Controller();
    ~Controller() override;

    bool OnInit() override;
    int OnExit() override;

    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnRegistersChanged(wxCommandEvent& event);
    // What the About box shows; the version is read from "vars.zerladb" as it is now.
    wxAboutDialogInfo AboutInfo() const;

    // Model switching and filtering.
    void ApplyFilter(const wxString& text);
    void ReloadVariables();
    void OnToggleSetable(wxCommandEvent& event);
    void BuildModelsMenu();
    void OnModelSelected(wxCommandEvent& event);
    void OnApplyFilter(wxCommandEvent& event);
    void OnClearFilter(wxCommandEvent& event);

    // Drag and drop between the lists.
    void OnBeginDrag(wxListEvent& event);

    // Information box and the move buttons.
    void OnAvailableItemSelected(wxListEvent& event);
    void OnSelectedItemSelected(wxListEvent& event);
    void OnHighlightChanged(wxCommandEvent& event);
    void OnSelect(wxCommandEvent& event);
    void OnDeselect(wxCommandEvent& event);
    void UpdateInfoPanel();

    // "LOG.SET" and the CSV export.
    void OnSaveConfiguration(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);

    // What the tests look at.
    VarDatabase* Database() const { return db.get(); }
    MainView* Frame() const { return frame; }
    const wxLocale* Locale() const { return locale.get(); }
    const PrefSet* Settings() const { return settings.get(); }
    ModelNumber ModelId() const { return modelId; }
    const wxString& SaveFolder() const { return saveFolder; }
    const wxString& ExportPath() const { return exportPath; }
    bool ShowsSetable() const { return showSetable; }
    const wxString& Filter() const { return filter; }

private:
    bool RefuseStart(const wxString& message);
    // Binds (or, at exit, unbinds) the handlers of the window identifiers on this object.
    void ConnectHandlers(bool connect);
    void UnbindModelMenu();
    // Adds the variables that have a title text and are not selected to the available list.
    void AddAvailableVariables(const std::vector<VariableId>& ids, bool allowEmptyTitle);
    // The writable variables that match the filter, into the available list.
    void AddSetableVariables();
    std::vector<VariableId> FilteredSetableIds() const;

    // Every field below is set again by OnInit: the application object may run more than once.
    std::unique_ptr<VarDatabase> db;
    MainView* frame = nullptr;  // owned by the toolkit
    std::unique_ptr<wxLocale> locale;
    std::unique_ptr<PrefSet> settings;
    ModelNumber modelId = -1;
    wxString saveFolder;
    wxString exportPath;
    bool showSetable = true;
    wxString filter;
    bool handlersConnected = false;
    std::vector<int> boundModelItems;  // the identifiers of the Models menu items bound to OnModelSelected
};

// The folder that the "LOG.SET" folder dialog opens on, given the application object's saveFolder.
wxString FolderToPropose(const wxString& saveFolder);

// A typed filter as the database queries take it: titles are stored as UTF-8, so the filter is
// matched in UTF-8 too.
std::string FilterQueryText(const wxString& filter);

// True when the file can be opened for reading. Only a regular file (or a link to one) counts, and the
// test never waits: a folder, FIFO or device counts as missing.
bool FileExists(const std::string& path);

}  // namespace varpick

wxDECLARE_APP(varpick::Controller);
