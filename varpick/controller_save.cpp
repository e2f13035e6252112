/*
 * Saves the highlighted-for-logging variables as a log setup file in a folder the user picks. It
 * checks the number of selected variables, proposes a removable drive or the last chosen folder,
 * and asks before overwriting. It then gathers names and divisors within one database action and
 * reads the database version from the file on disk. A message box reports either success or the
 * cause of failure.
 */
#include "varpick/controller.h"

#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "common/program_files.h"
#include "varpick/log_setup.h"
#include "varpick/main_view.h"
#include "varpick/removable_drive.h"
#include "wxcommon/path_bytes.h"
#include "wxcommon/program_folder.h"
#include "wxcommon/question_box.h"

namespace varpick {

void Controller::OnSaveConfiguration(wxCommandEvent&)
{
    const wxString caption = _("Save Configuration...");
    const std::vector<VariableId> selected = frame->GetSelectedIds();
    const int n = static_cast<int>(selected.size());
    // More than MaxSelectedVariables gets the same message as none; nothing further is asked.
    if (n < 1 || n > MaxSelectedVariables) {
        wxMessageBox(_("Error: No variables selected."), caption, wxOK | wxCENTRE);
        return;
    }

    if (saveFolder.empty())
        saveFolder = FromPathBytes(FindRemovableDrive());
    const wxString folder = wxDirSelector(_("Choose a folder to save your configuration in"), FolderToPropose(saveFolder),
                                          wxDD_DEFAULT_STYLE, wxDefaultPosition, nullptr);
    if (folder.empty())
        return;
    saveFolder = folder;  // the next save proposes it, even when this one goes no further

    // The file name is always LogSetupFileName inside the chosen folder.
    const std::string path = JoinPath(ToPathBytes(folder), LogSetupFileName);
    if (FileExists(path)) {
        const wxString question = wxString::Format(_("The file %s already exists.\nDo you want it to be overwritten?"),
                                                   FromPathBytes(path));
        // Only Yes overwrites.
        if (AskQuestion(question, caption) != wxYES)
            return;
    }

    // Each selected variable keeps its slot in entries, so n still counts them when passed to
    // WriteLogSetup.
    const LogSetupEntries entries = BuildLogSetupEntries(*db, selected, showSetable);
    // The file on disk now: it may have been replaced since the database was opened.
    const DatabaseVersion version = VarDatabase::ReadDatabaseVersion(ProgramFilePath(DatabaseFileName));
    if (!entries.complete)  // the disk is not to blame
        wxMessageBox(_("Error: The database could not be read in time or is damaged."), caption, wxOK | wxICON_ERROR);
    else if (WriteLogSetup(path, entries.ids, entries.names, entries.divisors, n, version, frame->WantsDMarker()))
        wxMessageBox(_("Configuration written to disk."), caption, wxOK | wxICON_INFORMATION);
    else
        wxMessageBox(_("Error: Problem writing file to disk."), caption, wxOK | wxICON_ERROR);
}

}  // namespace varpick
