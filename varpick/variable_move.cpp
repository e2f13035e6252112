#include "varpick/variable_move.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "vardb/var_database.h"
#include "varpick/register_budget.h"
#include "varpick/variable_list.h"

namespace {

void ShowSelectionError(const wxString& message)
{
    wxMessageBox(message, _("Variable Selection"), wxOK | wxICON_ERROR);
}

}  // namespace

int MoveHighlightedVariables(VariableList& from, VariableList& to, bool intoAvailable, bool skipEmptyText,
                             const VarDatabase& db)
{
    const int count = from.GetSelectedItemCount();
    int skipped = 0;
    long row = -1;
    for (int pass = 0; pass < count; ++pass) {
        row = from.NextHighlighted(row);
        if (row == -1)
            continue;
        const VariableId id = from.RowId(row);
        const wxString text = from.RowText(row);
        if (skipEmptyText && text.empty())
            continue;
        const std::int8_t sizeCode = NarrowSizeCode(db.VarSizeCode(id));
        if (intoAvailable) {
            ReleaseRegisters(sizeCode);
        } else {
            const int taken = ReserveRegisters(sizeCode);
            if (taken == -1) {
                ++skipped;
                continue;
            }
            if (taken == 0) {
                ShowSelectionError(wxString::Format(_("%s is not supported by modbus and was not selected."), text));
                continue;
            }
        }
        to.AddRow(text, id);
        from.DeleteRow(row);
        --row;  // the next search starts where the moved row stood
    }
    return skipped;
}

void ShowNotEnoughRoomMessage()
{
    ShowSelectionError(_("There was not enough room to fit all of your variables."));
}
