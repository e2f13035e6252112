#include "starter/controller.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include "common/program_files.h"
#include "starter/main_view.h"
#include "starter/platform.h"
#include "starter/proxy_dialog.h"
#include "starter/window_ids.h"
#include "wxcommon/program_folder.h"
#include "wxcommon/question_box.h"
#include "wxcommon/translations.h"

namespace starter {

Controller::Controller() = default;
Controller::~Controller() = default;

bool Controller::OnInit()
{
    frame = nullptr;  // a window of an earlier run is gone with that run
    locale = LoadTranslations("starter", "starter");
    // The toolkit's own boxes (a failed start or copy) take their caption from this name.
    SetAppDisplayName(_("Zerla Updater"));
    settings = std::make_unique<PrefSet>(ProgramFilePath(PrefFileName));
    tools = BuildToolList();
    PruneToolList(tools);

    Bind(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnButton, this);
    Bind(wxEVT_END_PROCESS, &Controller::OnDownloadFinished, this);

    const DatabaseVersion version = ReadDatabaseVersion(ProgramFilePath(DatabaseFileName));
    frame = new MainView(tools, version, _("Zerla Updater"), wxDefaultPosition, wxSize(325, 125));
    frame->Show();
    SetTopWindow(frame);

    // Only Yes installs. The file is read before the question, so Yes installs what was there when
    // it was asked about, not what may have replaced it meanwhile.
    const std::vector<std::string> arguments = CommandLinePaths();
    if (arguments.size() == 1) {
        const std::optional<DatabaseFileBytes> candidate = ReadDatabaseFile(arguments[0]);
        if (AskQuestion(_("Do you want to install the new database file?"), _("Install Database")) == wxYES)
            InstallDatabase(arguments[0], candidate);
    }
    return true;
}

int Controller::OnExit()
{
    // Unbound so that a later start in the same process (the window tests) binds them once again.
    Unbind(wxEVT_COMMAND_BUTTON_CLICKED, &Controller::OnButton, this);
    Unbind(wxEVT_END_PROCESS, &Controller::OnDownloadFinished, this);
    frame = nullptr;  // the toolkit has destroyed the window
    settings.reset();
    locale.reset();
    return 0;
}

void Controller::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_UPDATE_DATABASE:
        UpdateDatabase();
        break;
    case ID_PROXY_SETTINGS:
        EditProxySettings();
        break;
    default:
        LaunchTool(event.GetId());
        break;
    }
}

void Controller::EditProxySettings()
{
    ProxyDialog dialog(frame, _("Proxy Settings"));
    dialog.SetValues(ShownProxySettings(*settings));
    // OK has refused every text that could not be stored: this stores all of them.
    if (dialog.ShowModal() == wxID_OK)
        StoreProxySettings(dialog.GetValues(), *settings);
}

void Controller::LaunchTool(int id)
{
    const ToolEntry* tool = PickTool(tools, id);
    if (!tool)
        return;
    const wxString program = ProgramFile(ProgramFileName(tool->exeName));
    if (!wxFileExists(program))
        return;
    StartProgram(program, {}, nullptr);
    frame->Close(true);
}

}  // namespace starter
