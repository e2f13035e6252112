#include "varpick/controller.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "varpick/csv_export.h"
#include "wxcommon/path_bytes.h"

void Controller::OnExport(wxCommandEvent&)
{
    const wxString chosen = wxFileSelector(_("Export"), exportPath, "export.csv", wxEmptyString, "*.csv", wxFD_SAVE,
                                           nullptr, wxDefaultCoord, wxDefaultCoord);
    if (chosen.empty())
        return;
    exportPath = chosen;  // the next export starts from it

    const std::string path = ToPathBytes(chosen);
    if (FileExists(path)) {
        const wxString question =
            wxString::Format(_("The file %s already exists.\nDo you want it to be overwritten?"), chosen);
        if (wxMessageBox(question, _("Save Configuration..."), wxYES_NO | wxICON_QUESTION) == wxNO)
            return;
    }

    // Titles are stored as UTF-8, so the filter is matched in UTF-8 too.
    if (!ExportVariablesCsv(path, std::string(filter.utf8_str()), modelId, *db))
        wxMessageBox(_("Error when saving file"), _("Export error"), wxOK | wxICON_ERROR);
}
