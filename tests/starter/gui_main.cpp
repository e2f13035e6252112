// Window tests run inside the event loop of a real starter Controller, which the tests start with
// Controller::OnInit on a temporary program folder.
#include "starter/controller.h"
#include "tests/support/gui_testing.h"

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv, new starter::Controller);
}
