#include "varpick/controller.h"

wxIMPLEMENT_APP(Controller);
