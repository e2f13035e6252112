#include "varpick/list_drop_target.h"

#include "varpick/variable_list.h"
#include "varpick/variable_move.h"

namespace varpick {

ListDropTarget::ListDropTarget(VariableList* targetList, VariableList* sourceList, wxEvtHandler* handler,
                               int maximum, VarDatabase* database)
    : list(targetList), otherList(sourceList), maxCount(maximum), db(database), notify(handler)
{
    SetDataObject(new wxDataObjectSimple(wxDF_TEXT));
}

// Refused over the list the highlighted variables come from, and over a list whose counterpart
// has nothing highlighted; otherwise always a move, whatever the keyboard suggests.
wxDragResult ListDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult)
{
    if (list->GetSelectedItemCount() != 0 || otherList->GetSelectedItemCount() <= 0)
        return wxDragNone;
    return wxDragMove;
}

bool ListDropTarget::OnDrop(wxCoord x, wxCoord y)
{
    return OnDragOver(x, y, wxDragMove) != wxDragNone;
}

wxDragResult ListDropTarget::OnData(wxCoord, wxCoord, wxDragResult)
{
    const DoneMove move = MoveHighlightedVariables(*otherList, *list, maxCount == -1, false, *db);
    list->FitColumn();
    ShowMoveRefusals(move);
    // The free-register label is refreshed once the drag loop has returned.
    if (notify)
        notify->AddPendingEvent(wxCommandEvent(EVT_REGISTERS_CHANGED, 0));
    return wxDragMove;
}

}  // namespace varpick
