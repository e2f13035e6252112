// The main of every test program without windows.
#include <gtest/gtest.h>

#include "tests/support/skip_report.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RunTestsReportingSkips();
}
