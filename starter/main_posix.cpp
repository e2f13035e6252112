// starter's entry point on Linux: the toolkit's own main, with the arguments kept as bytes before
// the toolkit converts them.
#include "starter/controller.h"
#include "starter/platform.h"

wxIMPLEMENT_APP_NO_MAIN(starter::Controller);

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    starter::KeepCommandLine(argc, argv);
    return wxEntry(argc, argv);
}
