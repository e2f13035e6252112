#include "varpick/controller.h"

void Controller::ApplyFilter(const wxString&) {}
void Controller::ReloadVariables() {}
void Controller::OnToggleSetable(wxCommandEvent&) {}
void Controller::BuildModelsMenu() {}
void Controller::OnModelSelected(wxCommandEvent&) {}
void Controller::OnApplyFilter(wxCommandEvent&) {}
void Controller::OnClearFilter(wxCommandEvent&) {}
