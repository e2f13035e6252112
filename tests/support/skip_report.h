#pragma once
// Every test program ends through RunTestsReportingSkips, so that a skipped check never passes for
// one that ran. After the run it lists each skipped test with its reason, and its exit code tells
// ctest what happened:
//   1                a test failed; or, when the CI environment variable is set, a test was skipped
//                    that the platform's list (tests/allowed-skips-linux.txt or
//                    tests/allowed-skips-windows.txt) does not allow
//   SkipExitCode     some test was skipped (ctest shows the test as skipped)
//   0                every selected test ran and passed
// Outside CI a skip is shown with its reason but never fails.
#include <iosfwd>
#include <string>
#include <vector>

// The code (77) and the line are set in tests/CMakeLists.txt, where ctest is told them too: the line
// is printed last exactly when the program ends with SkipExitCode.
constexpr int SkipExitCode = ZERLA_SKIP_EXIT_CODE;
constexpr const char* SkipOutcomeLine = ZERLA_SKIP_LINE;

// Runs the selected tests (after testing::InitGoogleTest) and gives the program's exit code.
int RunTestsReportingSkips();

struct SkippedTest {
    std::string name;  // Suite.Test
    std::string reason;
};

struct AllowedSkip {
    std::string pattern;  // '*' stands for any text and '?' for one character
    std::string reason;
};

// An allowed list: one entry a line, a test-name pattern, blanks, and the reason the check cannot
// run on this platform; "#" starts a comment line. A pattern without a reason allows nothing and is
// reported to report.
std::vector<AllowedSkip> ParseAllowedSkips(std::istream& in, std::ostream& report);

// The exit code of a run whose RUN_ALL_TESTS gave result and that skipped skips; the skips and the
// verdict go to report.
int SkipOutcome(int result, const std::vector<SkippedTest>& skips, const std::vector<AllowedSkip>& allowed, bool ci,
                std::ostream& report);

// True when name matches pattern, in which '*' stands for any text and '?' for one character.
bool NameMatches(const char* pattern, const char* name);
