#include "tests/support/toolkit_warnings.h"

// The Windows toolkit reports through its assertions, which fail the tests already.
void FailTestsOnToolkitWarnings() {}

int ToolkitWarningsOutsideTests()
{
    return 0;
}
