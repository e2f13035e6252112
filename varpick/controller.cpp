#include "varpick/controller.h"

#include <wx/generic/aboutdlgg.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>

#include "common/regular_file.h"
#include "common/program_files.h"
#include "varpick/list_drop_target.h"
#include "varpick/main_view.h"
#include "varpick/program_version.h"
#include "varpick/register_budget.h"
#include "varpick/variable_list.h"
#include "wxcommon/program_folder.h"
#include "wxcommon/translations.h"

namespace varpick {

// Looked up in the catalog when the About box is filled.
static const char kCopyright[] = wxTRANSLATE("(C) 2024 The Varpick developers");
static const char kWebSite[] = "https://www.example.com/varpick";

Controller::Controller() = default;
Controller::~Controller() = default;

bool Controller::OnInit()
{
    // A run starts from nothing, whatever an earlier run of this object left.
    ConnectHandlers(false);
    UnbindModelMenu();
    db.reset();
    frame = nullptr;
    settings.reset();
    modelId = -1;
    saveFolder.clear();
    exportPath.clear();
    showSetable = true;
    filter.clear();
    ResetRegisters();

    SetAppDisplayName("Varpick");  // the caption of the toolkit's own boxes
    locale = LoadTranslations("trekka", "kalvo");

    const std::string databasePath = ProgramFilePath(DatabaseFileName);
    if (!FileExists(databasePath))
        return RefuseStart(_("Couldn't find database file"));
    db = std::make_unique<VarDatabase>(databasePath);
    if (!db->IsOpen())
        return RefuseStart(_("Error while loading the database"));

    settings = std::make_unique<PrefSet>(ProgramFilePath(PrefFileName));
    // The start-up's queries are one action: a database whose every lookup is slow cannot hold the
    // window back for longer than one slow query could.
    const VarDatabase::Action startUp(*db);
    // A stored model the database does not hold falls back to the smallest model number; "pref.set" keeps the
    // stored number until the user picks a model.
    modelId = settings->ModelId();
    if (!db->ModelExists(modelId))
        modelId = db->FirstModelId();

    frame = new MainView(this, db.get(), false, _("Varpick"), wxDefaultPosition, wxSize(600, 500));
    ApplyFilter(wxString());
    BuildModelsMenu();
    frame->Show();
    SetTopWindow(frame);
    ConnectHandlers(true);
    return true;
}

// The error box of a start-up that cannot go on; false ends the program without a window.
bool Controller::RefuseStart(const wxString& message)
{
    wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR);
    db.reset();
    locale.reset();
    return false;
}

void Controller::ConnectHandlers(bool connect)
{
    if (connect == handlersConnected)
        return;
    handlersConnected = connect;
    auto wire = [this, connect](const auto& type, auto handler, int id) {
        if (connect)
            Bind(type, handler, this, id);
        else
            Unbind(type, handler, this, id);
    };
    wire(wxEVT_COMMAND_LIST_ITEM_SELECTED, &Controller::OnAvailableItemSelected, ID_AVAILABLE_LIST);
    wire(wxEVT_COMMAND_LIST_ITEM_SELECTED, &Controller::OnSelectedItemSelected, ID_SELECTED_LIST);
    wire(EVT_HIGHLIGHT_CHANGED, &Controller::OnHighlightChanged, ID_AVAILABLE_LIST);
    wire(EVT_HIGHLIGHT_CHANGED, &Controller::OnHighlightChanged, ID_SELECTED_LIST);
    wire(wxEVT_COMMAND_LIST_ITEM_ACTIVATED, &Controller::OnSelect, ID_AVAILABLE_LIST);
    wire(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnSelect, ID_SELECT);
    wire(wxEVT_COMMAND_LIST_ITEM_ACTIVATED, &Controller::OnDeselect, ID_SELECTED_LIST);
    wire(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnDeselect, ID_DESELECT);
    wire(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnSaveConfiguration, wxID_SAVE);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnSaveConfiguration, wxID_SAVE);
    wire(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnQuit, wxID_EXIT);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnQuit, wxID_EXIT);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnApplyFilter, ID_APPLY_FILTER);
    wire(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnClearFilter, ID_CLEAR_FILTER);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnClearFilter, ID_CLEAR_FILTER);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnExport, ID_EXPORT);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnToggleSetable, ID_SHOW_HIDDEN);
    wire(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnAbout, wxID_ABOUT);
    wire(wxEVT_COMMAND_LIST_BEGIN_DRAG, &Controller::OnBeginDrag, ID_AVAILABLE_LIST);
    wire(wxEVT_COMMAND_LIST_BEGIN_DRAG, &Controller::OnBeginDrag, ID_SELECTED_LIST);
    wire(EVT_REGISTERS_CHANGED, &Controller::OnRegistersChanged, wxID_ANY);
}

int Controller::OnExit()
{
    // The process ends after this; the bindings go too, so that the object could start again.
    ConnectHandlers(false);
    UnbindModelMenu();
    db.reset();
    locale.reset();
    settings.reset();
    frame = nullptr;
    wxApp::OnExit();
    return 0;
}

void Controller::UnbindModelMenu()
{
    for (int id : boundModelItems)
        Unbind(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnModelSelected, this, id);
    boundModelItems.clear();
}

void Controller::OnQuit(wxCommandEvent&)
{
    frame->Quit();
}

wxAboutDialogInfo Controller::AboutInfo() const
{
    // The file on disk now: it may have been replaced since the database was opened.
    const DatabaseVersion version = VarDatabase::ReadDatabaseVersion(ProgramFilePath(DatabaseFileName));
    wxAboutDialogInfo info;
    info.SetVersion(ProgramVersion);
    info.SetDescription(wxString::Format(_("Using database version %i"), version));
    info.SetCopyright(wxGetTranslation(kCopyright));
    info.SetWebSite(kWebSite);
    return info;
}

// The toolkit's own About dialog on every platform, without a picture: GTK's native one would add a
// credits button for whoever translated the toolkit's catalog, and both would borrow the main window's
// icon when the information names none.
static void ShowAboutBox(const wxAboutDialogInfo& info, wxWindow* parent)
{
    wxGenericAboutDialog dialog;
    dialog.Create(info, parent);
    for (wxWindow* child : dialog.GetChildren()) {
        if (wxDynamicCast(child, wxStaticBitmap)) {
            child->Destroy();
            break;
        }
    }
    dialog.Fit();
    dialog.CentreOnParent();
    dialog.ShowModal();
}

void Controller::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(AboutInfo(), frame);
}

void Controller::OnRegistersChanged(wxCommandEvent&)
{
    frame->UpdateFreeLabel();
}

bool FileExists(const std::string& path)
{
    return static_cast<bool>(OpenRegularFile(path));
}

}  // namespace varpick
