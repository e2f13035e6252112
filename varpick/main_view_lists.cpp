/*
 * Fills, queries and changes the main window's two variable lists and its Models menu. Rows are
 * added only when their id is not listed yet and are removed from whichever list holds them; moves
 * go through MoveHighlightedVariables, after which the free label is refreshed. Each Models menu
 * item gets its identifier from modelMenuIds, and the current model also names the available
 * list's label and status field 2. Answers about one highlighted row need exactly one highlighted
 * row across both lists.
 */
#include "varpick/main_view.h"

#include <wx/menu.h>
#include <wx/stattext.h>

#include "varpick/register_budget.h"
#include "varpick/variable_list.h"
#include "varpick/variable_move.h"

namespace varpick {

namespace {

// The format's text with the name in place of its "%s", the name starting a line of its own: a
// narrow column then cuts the name alone, at its end, while its beginning, which holds the family and
// the type that tell the models apart, stays in view.
wxString ModelLabelText(const wxString& format, const wxString& name)
{
    // Example: "Available Variables for %s" with name "Pump A" gives "Available Variables
    // for\nPump A" (the trailing space is trimmed). Without "%s" the format is returned unchanged;
    // with "%s" at its start, no line break is added.
    const size_t at = format.find("%s");
    if (at == wxString::npos)
        return format;
    wxString head = format.substr(0, at);
    head.Trim(true);
    // at + 2 skips the two characters of "%s", so text after it follows the name.
    const wxString rest = name + format.substr(at + 2);
    return head.empty() ? rest : head + "\n" + rest;
}

}  // namespace

void MainView::SetModelLabel(const wxString& name)
{
    SetStatusText(name, StatusModelField);
    // The status text is stored first, so that fitting the fields measures the new name.
    FitStatusFields();
    availableLabel->SetLabelText(ModelLabelText(_("Available Variables for %s"), name));
    // A name too long even for its own line ends in "..."; the tooltip shows it whole.
    availableLabel->SetToolTip(name);
}

static_assert(ModelMenuIds::FirstToolkitId == wxID_LOWEST && ModelMenuIds::LastToolkitId == wxID_HIGHEST,
              "the Models menu keeps clear of the toolkit's identifiers");
static_assert(ModelMenuIds::ModelMenuIdBase > ID_EXPORT, "the Models menu keeps clear of the window's identifiers");

int MainView::AddModelMenuItem(const wxString& name, ModelNumber model, ModelNumber currentModel)
{
    const std::optional<int> id = modelMenuIds.Add(model);
    // Add gives no identifier when none is left, and then no item is appended.
    if (!id)
        return wxID_NONE;
    // Radio items form one group, so checking one item clears the check of the others.
    wxMenuItem* item = modelsMenu->Append(*id, name, _("Show variables for ") + name, wxITEM_RADIO);
    if (model == currentModel) {
        item->Check();
        SetModelLabel(name);
    }
    return *id;
}

void MainView::CheckModelMenuItem(ModelNumber model)
{
    if (const std::optional<int> id = modelMenuIds.IdOf(model))
        modelsMenu->Check(*id, true);
}

void MainView::ClearLists()
{
    availableList->DeleteAllRows();
    selectedList->DeleteAllRows();
    // Both lists are emptied first, then ResetRegisters is called.
    ResetRegisters();
}

void MainView::ClearAvailable()
{
    availableList->DeleteAllRows();
}

namespace {

void AddUnlessListed(VariableList* list, const wxString& text, VariableId id)
{
    // A duplicate id is ignored, so adding the same variable twice leaves one row.
    if (list->Contains(id))
        return;
    list->AddRow(text, id);
    list->FitColumn();
}

void Unhighlight(VariableList* list)
{
    // NextHighlighted(-1) gives the first highlighted row, and -1 ends the walk.
    for (long row = list->NextHighlighted(-1); row != -1; row = list->NextHighlighted(row))
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

// The one highlighted row of the two lists, the available list first; false unless exactly one.
bool SoleHighlighted(const MainView& view, VariableList*& list, long& row)
{
    // One highlighted row in each list makes two, so this gives false.
    if (view.CountHighlighted() != 1)
        return false;
    for (VariableList* candidate : {view.AvailableList(), view.SelectedList()}) {
        row = view.FirstHighlighted(candidate);
        if (row != -1) {
            list = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

void MainView::AddAvailable(const wxString& text, VariableId id)
{
    AddUnlessListed(availableList, text, id);
}

void MainView::AddSelected(const wxString& text, VariableId id)
{
    AddUnlessListed(selectedList, text, id);
}

void MainView::RemoveVariable(VariableId id)
{
    for (VariableList* list : {availableList, selectedList}) {
        // The available list is searched first, and the search stops at the first list holding the
        // id.
        const long row = list->RowOf(id);
        if (row != -1) {
            list->DeleteRow(row);
            return;
        }
    }
}

void MainView::UnhighlightAvailable()
{
    Unhighlight(availableList);
}

void MainView::UnhighlightSelected()
{
    Unhighlight(selectedList);
}

bool MainView::IsSelected(VariableId id) const
{
    return selectedList->Contains(id);
}

std::vector<VariableId> MainView::GetSelectedIds() const
{
    std::vector<VariableId> ids;
    ids.reserve(selectedList->RowCount());
    for (long row = 0; row < selectedList->RowCount(); ++row)
        ids.push_back(selectedList->RowId(row));
    return ids;
}

int MainView::CountHighlighted() const
{
    return availableList->GetSelectedItemCount() + selectedList->GetSelectedItemCount();
}

long MainView::FirstHighlighted(const VariableList* list) const
{
    return list->NextHighlighted(-1);
}

wxString MainView::HighlightedText() const
{
    VariableList* list = nullptr;
    long row = -1;
    // The result is empty unless exactly one row is highlighted in the two lists together.
    return SoleHighlighted(*this, list, row) ? list->RowText(row) : wxString();
}

wxArrayString MainView::HighlightedTexts() const
{
    wxArrayString texts;
    for (const VariableList* list : {availableList, selectedList}) {
        for (long row = list->NextHighlighted(-1); row != -1; row = list->NextHighlighted(row))
            texts.Add(list->RowText(row));
    }
    return texts;
}

VariableId MainView::HighlightedId() const
{
    VariableList* list = nullptr;
    long row = -1;
    // The result is -1 unless exactly one row is highlighted in the two lists together.
    return SoleHighlighted(*this, list, row) ? list->RowId(row) : -1;
}

void MainView::SetDescription(const wxString& text)
{
    // The text is used as a catalog key and shown translated.
    ShowInfoText(descriptionText, wxGetTranslation(text));
}

void MainView::MoveHighlighted(VariableList* from, VariableList* to)
{
    // The third argument is true only when the move goes to the available list, that is, for a
    // deselect.
    ShowMoveRefusals(MoveHighlightedVariables(*from, *to, to == availableList, true, *db));
    UpdateFreeLabel();
    // The column is fitted after the move, so that the rows moved in are shown at full width.
    to->FitColumn();
}

void MainView::SelectHighlighted()
{
    MoveHighlighted(availableList, selectedList);
}

void MainView::DeselectHighlighted()
{
    MoveHighlighted(selectedList, availableList);
}

}  // namespace varpick
