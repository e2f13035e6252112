#include "varpick/controller.h"

void Controller::OnExport(wxCommandEvent&) {}
