/*
 * Makes the toolkit start the program with a Controller as its application object.
 */
#include "varpick/controller.h"

wxIMPLEMENT_APP(varpick::Controller);
