// Which variables the available list shows: model switching, filtering and the Models menu.
#include <wx/textdlg.h>
#include <wx/wupdlock.h>

#include "varpick/controller.h"
#include "varpick/main_view.h"
#include "varpick/variable_list.h"
#include "wxcommon/text8.h"

namespace varpick {

std::string FilterQueryText(const wxString& filter)
{
    return filter.utf8_string();
}

void Controller::AddAvailableVariables(const std::vector<VariableId>& ids, bool allowEmptyTitle)
{
    for (VariableId id : ids) {
        // A listed variable would not be added again: its title need not be read.
        if (frame->AvailableList()->Contains(id) || frame->IsSelected(id))
            continue;
        const std::optional<std::string> title = db->Title(id);
        // An unreadable title always skips the variable. An empty title is kept only with
        // allowEmptyTitle: loggable lists pass true, setable ones false.
        if (!title || (title->empty() && !allowEmptyTitle))
            continue;
        frame->AddAvailable(FromBytes(*title), id);
    }
}

void Controller::ApplyFilter(const wxString& text)
{
    // The filter is stored first: FilteredSetableIds, used below through AddSetableVariables,
    // reads it rather than a parameter.
    filter = text;
    // One action covers the loggable query, every title read and the setable query.
    const VarDatabase::Action action(*db);
    const std::string query = FilterQueryText(text);
    wxWindowUpdateLocker frozen(frame);
    // Only the available list is emptied. Selected variables stay, and AddAvailableVariables skips
    // them through IsSelected.
    frame->ClearAvailable();
    frame->SetStatusText(wxString(), StatusIdField);

    std::vector<VariableId> ids;
    db->FindLoggable(ids, modelId, query.c_str(), MaxListedSizeCode);
    AddAvailableVariables(ids, true);
    if (showSetable)
        AddSetableVariables();
    frame->SetFilterActive(!text.empty());
}

void Controller::ReloadVariables()
{
    wxWindowUpdateLocker frozen(frame);
    // Both lists are cleared and only loggable variables are listed, unfiltered. Setable ones are
    // added by the caller, and the database action is the caller's too.
    frame->ClearLists();
    frame->SetStatusText(wxString(), StatusIdField);
    std::vector<VariableId> ids;
    db->ListLoggable(ids, modelId, MaxListedSizeCode);
    AddAvailableVariables(ids, true);
    // The selected list was emptied, so the free-register label is refreshed.
    frame->UpdateFreeLabel();
}

std::vector<VariableId> Controller::FilteredSetableIds() const
{
    std::vector<VariableId> ids;
    db->FindSetable(ids, modelId, FilterQueryText(filter).c_str(), MaxListedSizeCode);
    return ids;
}

// A variable that is loggable too is already listed; adding it again does nothing.
void Controller::AddSetableVariables()
{
    const std::vector<VariableId> ids = FilteredSetableIds();
    wxWindowUpdateLocker frozen(frame);
    // Passing false leaves out setable variables whose title is empty.
    AddAvailableVariables(ids, false);
}

void Controller::OnToggleSetable(wxCommandEvent&)
{
    const VarDatabase::Action action(*db);
    if (!showSetable) {
        AddSetableVariables();
        showSetable = true;
        return;
    }
    // Turning off removes every setable id matching the current filter.
    const std::vector<VariableId> ids = FilteredSetableIds();
    wxWindowUpdateLocker frozen(frame);
    for (VariableId id : ids)
        frame->RemoveVariable(id);
    showSetable = false;
}

void Controller::BuildModelsMenu()
{
    std::vector<ModelNumber> models;
    // A count of zero or less leaves the menu without model items.
    if (db->ModelIds(models) <= 0)
        return;
    for (ModelNumber model : models) {
        const std::optional<std::string> name = db->ModelName(model);
        if (!name)
            continue;
        const int id = frame->AddModelMenuItem(FromBytes(*name), model, modelId);
        // wxID_NONE means no item was added, so nothing is bound.
        if (id == wxID_NONE)
            continue;
        Bind(wxEVT_COMMAND_MENU_SELECTED, &Controller::OnModelSelected, this, id);
        // The ids are kept so that UnbindModelMenu can unbind them.
        boundModelItems.push_back(id);
    }
}

void Controller::OnModelSelected(wxCommandEvent& event)
{
    const std::optional<ModelNumber> chosen = frame->ModelOfMenuItem(event.GetId());
    const VarDatabase::Action action(*db);
    if (!chosen || !db->ModelExists(*chosen)) {
        // The toolkit has already checked the chosen item: the check goes back to the model shown.
        frame->CheckModelMenuItem(modelId);
        return;
    }
    const ModelNumber model = *chosen;
    // modelId is set before the reload, because ReloadVariables and FilteredSetableIds query it.
    modelId = model;
    settings->SetModelId(model);
    // The new model's list starts unfiltered.
    filter.clear();
    ReloadVariables();
    if (showSetable)
        AddSetableVariables();
    const std::optional<std::string> name = db->ModelName(model);
    // The label is emptied when the name cannot be read.
    frame->SetModelLabel(name ? FromBytes(*name) : wxString());
}

void Controller::OnApplyFilter(wxCommandEvent&)
{
    wxTextEntryDialog dialog(frame, _("Please enter your search query"), _("Apply Filter"), filter,
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString text = dialog.GetValue();
    // A change of letter case alone keeps the old filter.
    if (text.CmpNoCase(filter) != 0)
        ApplyFilter(text);
}

void Controller::OnClearFilter(wxCommandEvent&)
{
    // An empty filter matches every variable and clears the filter mark.
    ApplyFilter(wxString());
}

}  // namespace varpick
