#pragma once
// The toolkit's own complaints on standard error (GTK's criticals and warnings) fail the window test
// that is running. Installed once by RunGuiTests before the toolkit starts.
void FailTestsOnToolkitWarnings();

// How many complaints came while no test was running (start-up and clean-up of the test program).
int ToolkitWarningsOutsideTests();
