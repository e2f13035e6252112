#include "varpick/controller.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "varpick/csv_export.h"
#include "wxcommon/path_bytes.h"
#include "wxcommon/question_box.h"

namespace varpick {

void Controller::OnExport(wxCommandEvent&)
{
    // The dialog takes a folder and a file name: the last export's full path as its folder would open
    // a location that does not exist.
    wxString folder;
    wxString name = "export.csv";
    if (!exportPath.empty()) {
        const wxFileName last(exportPath);
        folder = last.GetPath();
        name = last.GetFullName();
    }
    const wxString chosen = wxFileSelector(_("Export"), folder, name, wxEmptyString, "*.csv", wxFD_SAVE, nullptr,
                                           wxDefaultCoord, wxDefaultCoord);
    if (chosen.empty())
        return;
    exportPath = chosen;  // the next export starts from it

    const std::string path = ToPathBytes(chosen);
    if (FileExists(path)) {
        const wxString question =
            wxString::Format(_("The file %s already exists.\nDo you want it to be overwritten?"), chosen);
        // Only Yes overwrites.
        if (AskQuestion(question, _("Save Configuration...")) != wxYES)
            return;
    }

    // The export's queries draw from this action's budget: spent, the database is to blame, not the disk.
    const VarDatabase::Action action(*db);
    if (!ExportVariablesCsv(path, FilterQueryText(filter), modelId, *db)) {
        const wxString message = action.Spent() ? _("Error: The database could not be read in time or is damaged.")
                                                : _("Error when saving file");
        wxMessageBox(message, _("Export error"), wxOK | wxICON_ERROR);
    }
}

}  // namespace varpick
