#include <memory>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "common/program_files.h"
#include "starter/controller.h"
#include "starter/download_command.h"
#include "starter/main_view.h"
#include "starter/platform.h"
#include "wxcommon/program_folder.h"

namespace starter {

namespace {

// The process object of one download. The toolkit frees a process object at its end only when no
// handler took the end event; the Controller always takes it, so this one frees itself after.
class DownloadProcess : public wxProcess {
public:
    explicit DownloadProcess(wxEvtHandler* parent) : wxProcess(parent, wxID_ANY) {}

    void OnTerminate(int pid, int status) override
    {
        wxProcessEvent event(m_id, pid, status);
        ProcessEvent(event);  // passed on to the parent
        delete this;
    }
};

}  // namespace

void Controller::UpdateDatabase()
{
    const DatabaseVersion version = ReadDatabaseVersion(ProgramFilePath(DatabaseFileName));
    wxString typedPassword;
    if (settings->LogonType() == static_cast<std::int32_t>(ProxyLogonType::AskPassword)) {
        wxPasswordEntryDialog prompt(frame, _("Enter your proxy password"), _("Enter password"), wxEmptyString,
                                     wxOK | wxCANCEL);
        if (prompt.ShowModal() != wxID_OK)
            return;
        typedPassword = prompt.GetValue();
    }
    // One argument per value: blanks or quotes in a server, user or password cannot split a value
    // or add arguments, and an empty value keeps its place.
    const wxString program = ProgramFile(ProgramFileName(DownloadProgramName));
    auto process = std::make_unique<DownloadProcess>(this);
    if (StartProgram(program, DownloadArguments(version, *settings, typedPassword), process.get()) != 0)
        process.release();  // frees itself when the program has ended
}

void Controller::OnDownloadFinished(wxProcessEvent& event)
{
    // The toolkit gives an exit status as a signed 8-bit number on Linux (255 is -1) and a death by
    // signal as minus the signal number, so both read as a failed fetch; on Windows the exit code is
    // the program's own signed 32-bit number.
    const int exitCode = event.GetExitCode();
    if (exitCode < 0)
        wxMessageBox(_("An error occured while fetching a new database file. Are you sure you are connected to the "
                       "internet?"),
                     _("Connection error"), wxOK | wxCENTRE);
    else if (exitCode == 0)
        wxMessageBox(_("No database updates available."), _("Database up to date"), wxOK | wxCENTRE);
    else
        InstallDatabase(ProgramFilePath(NewDatabaseFileName));
}

}  // namespace starter
