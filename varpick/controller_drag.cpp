#include "varpick/controller.h"

void Controller::OnBeginDrag(wxListEvent&) {}
