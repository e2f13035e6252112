// The Information box and the two move commands.
#include "varpick/controller.h"
#include "varpick/main_view.h"
#include "varpick/variable_info.h"
#include "varpick/variable_list.h"

namespace varpick {

void Controller::OnAvailableItemSelected(wxListEvent&)
{
    frame->UnhighlightSelected();
    UpdateInfoPanel();
}

void Controller::OnSelectedItemSelected(wxListEvent&)
{
    frame->UnhighlightAvailable();
    UpdateInfoPanel();
}

// Any change the user made, ranges and removed highlights too: a list that has highlighted rows now
// takes them all, the other list loses its own.
void Controller::OnHighlightChanged(wxCommandEvent& event)
{
    if (event.GetId() == ID_AVAILABLE_LIST && frame->AvailableList()->GetSelectedItemCount() > 0)
        frame->UnhighlightSelected();
    else if (event.GetId() == ID_SELECTED_LIST && frame->SelectedList()->GetSelectedItemCount() > 0)
        frame->UnhighlightAvailable();
    UpdateInfoPanel();
}

// A move and the box after it are one action.
void Controller::OnSelect(wxCommandEvent&)
{
    const VarDatabase::Action action(*db);
    frame->SelectHighlighted();
    UpdateInfoPanel();
}

void Controller::OnDeselect(wxCommandEvent&)
{
    const VarDatabase::Action action(*db);
    frame->DeselectHighlighted();
    UpdateInfoPanel();
}

void Controller::UpdateInfoPanel()
{
    const int highlighted = frame->CountHighlighted();
    frame->ShowVariableInfo(DescribeHighlighted(*db, highlighted, highlighted == 1 ? frame->HighlightedId() : -1));
}

}  // namespace varpick
