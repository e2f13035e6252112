// starter's entry point on Windows: the toolkit's own WinMain, which takes the wide arguments.
#include "starter/controller.h"

wxIMPLEMENT_APP(starter::Controller);
