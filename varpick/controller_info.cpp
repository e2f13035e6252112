#include "varpick/controller.h"

void Controller::OnAvailableItemSelected(wxListEvent&) {}
void Controller::OnSelectedItemSelected(wxListEvent&) {}
void Controller::OnSelect(wxCommandEvent&) {}
void Controller::OnDeselect(wxCommandEvent&) {}
void Controller::UpdateInfoPanel() {}
