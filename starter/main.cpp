/*
 * Sets up the toolkit's entry point, which runs Controller as the application.
 */
#include "starter/controller.h"

wxIMPLEMENT_APP(Controller);
