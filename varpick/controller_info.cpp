// The Information box and the two move commands.
#include "varpick/controller.h"
#include "varpick/main_view.h"
#include "varpick/variable_list.h"
#include "wxcommon/text8.h"

// Choice titles come as stored, in UTF-8; a title that is not valid UTF-8 is shown by its bytes.
static wxString ChoiceTitle(const std::string& bytes)
{
    const wxString text = wxString::FromUTF8(bytes);
    return text.empty() && !bytes.empty() ? FromBytes(bytes) : text;
}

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
    if (event.GetId() == ID_AVAILABLE_LIST && frame->availableList->GetSelectedItemCount() > 0)
        frame->UnhighlightSelected();
    else if (event.GetId() == ID_SELECTED_LIST && frame->selectedList->GetSelectedItemCount() > 0)
        frame->UnhighlightAvailable();
    UpdateInfoPanel();
}

void Controller::OnSelect(wxCommandEvent&)
{
    frame->SelectHighlighted();
    UpdateInfoPanel();
}

void Controller::OnDeselect(wxCommandEvent&)
{
    frame->DeselectHighlighted();
    UpdateInfoPanel();
}

void Controller::UpdateInfoPanel()
{
    const int highlighted = frame->CountHighlighted();
    if (highlighted != 1) {
        // The notices are translated where they are shown.
        const wxString notice = highlighted == 0 ? wxTRANSLATE("- No variable selected -")
                                                 : wxTRANSLATE("- More than one variable selected -");
        frame->SetStatusText(wxString(), StatusIdField);
        frame->ShowVariableInfo(notice, "n/a", wxString(), -1, -1, 0);
        return;
    }

    const VariableId id = frame->HighlightedId();
    frame->SetStatusText(wxString::Format("ID: %i", id), StatusIdField);
    const std::optional<std::string> info = db->Info(id);
    const std::optional<std::string> unit = db->Unit(id);
    const std::int32_t divisor = db->Divisor(id);
    const SizeCode sizeCode = db->VarSizeCode(id);
    int mode = 0;
    if (db->IsLoggable(id))
        mode |= ModeLoggable;
    if (db->IsSetable(id))
        mode |= ModeSetable;
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    const std::int32_t count = db->Choices(id, titles, values);
    wxString choices;
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(titles.size()) &&
                             i < static_cast<std::int32_t>(values.size());
         ++i)
        choices += wxString::Format(" %d=%s", values[i], ChoiceTitle(titles[i]));

    frame->ShowVariableInfo(info ? FromBytes(*info) : wxString(" "), unit ? FromBytes(*unit) : wxString("n/a"),
                            choices, sizeCode, divisor, mode);
}
