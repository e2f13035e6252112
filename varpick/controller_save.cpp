#include "varpick/controller.h"

void Controller::OnSaveConfiguration(wxCommandEvent&) {}
