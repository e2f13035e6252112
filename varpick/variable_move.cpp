/*
 * Moves the highlighted rows of one VariableList to another as PlanMove decides, and reports what
 * PlanMove refused. MoveHighlightedVariables collects the highlighted rows from the top down, lets
 * PlanMove choose which of them move, adds those rows to the target list and deletes them from the
 * source. It returns the plan together with the row texts, which ShowMoveRefusals later uses to
 * name the refused variables.
 */
#include "varpick/variable_move.h"

#include <vector>

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "varpick/variable_list.h"

namespace varpick {

namespace {

void ShowSelectionError(const wxString& message)
{
    wxMessageBox(message, _("Variable Selection"), wxOK | wxICON_ERROR);
}

}  // namespace

DoneMove MoveHighlightedVariables(VariableList& from, VariableList& to, bool intoAvailable, bool skipEmptyText,
                                  const VarDatabase& db)
{
    DoneMove move;
    std::vector<long> rows;
    std::vector<MoveCandidate> candidates;
    // rows, texts and candidates are filled in step, so each index in the plan (moved, or
    // refused.candidate) picks the same variable in all three.
    for (long row = from.NextHighlighted(-1); row != -1; row = from.NextHighlighted(row)) {
        rows.push_back(row);
        move.texts.push_back(from.RowText(row));
        // The flag says whether the row has any text; PlanMove weighs it together with
        // skipEmptyText.
        candidates.push_back({from.RowId(row), !move.texts.back().empty()});
    }

    // The texts are kept in the result because the source rows are deleted below, and the messages
    // still need them.
    move.plan = PlanMove(candidates, intoAvailable, skipEmptyText, db);
    for (std::size_t i : move.plan.moved)
        to.AddRow(move.texts[i], candidates[i].id);
    // From the bottom up, so that the rows still to delete keep their places.
    for (auto i = move.plan.moved.rbegin(); i != move.plan.moved.rend(); ++i)
        from.DeleteRow(rows[*i]);
    // The rows that are left may need less width than the column had.
    if (!move.plan.moved.empty())
        from.FitColumn();
    return move;
}

void ShowMoveRefusals(const DoneMove& move)
{
    for (const RefusedMove& refused : move.plan.refused) {
        if (refused.reason == MoveRefusal::NotModbus)
            ShowSelectionError(wxString::Format(_("%s is not supported by modbus and was not selected."),
                                                move.texts[refused.candidate]));
    }
    // All NoRoom refusals share one message, however many variables did not fit.
    if (move.plan.AnyRefused(MoveRefusal::NoRoom))
        ShowSelectionError(_("There was not enough room to fit all of your variables."));
}

}  // namespace varpick
