// Window tests run inside the event loop of a real Varpick Controller, which the tests start with
// Controller::OnInit on a temporary program folder.
#include "tests/support/gui_testing.h"
#include "varpick/controller.h"

int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv, new varpick::Controller);
}
