#pragma once
// The toolkit's own complaints on standard error (GTK's criticals and warnings, and the reports of
// faults of the drawing library under it, pixman's "*** BUG ***") fail the window test that is running.
// Installed once by RunGuiTests before the toolkit starts.
void FailTestsOnToolkitWarnings();

// How many complaints came while no test was running (start-up and clean-up of the test program).
int ToolkitWarningsOutsideTests();
