/*
 * Decides a test program's exit code from the run's skips. After RUN_ALL_TESTS, SkippedTests
 * gathers each skipped test with its reason. The platform's allowed list is parsed only when
 * something was skipped. SkipOutcome then prints the skips and weighs them against the list and
 * the CI setting.
 */
#include "tests/support/skip_report.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// The skipped tests of the run, in the order they ran, each with the message it gave.
std::vector<SkippedTest> SkippedTests()
{
    std::vector<SkippedTest> skips;
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *run.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!test.should_run() || !test.result()->Skipped())
                continue;
            std::string reason;
            for (int k = 0; k < test.result()->total_part_count(); ++k) {
                const testing::TestPartResult& part = test.result()->GetTestPartResult(k);
                if (part.skipped())
                    reason += part.message();
            }
            // Drops the leading blanks and newlines of the joined skip messages; a reason made of
            // nothing but those becomes "(no reason given)".
            const std::size_t start = reason.find_first_not_of(" \n");
            skips.push_back({std::string(suite.name()) + "." + test.name(),
                             start == std::string::npos ? "(no reason given)" : reason.substr(start)});
        }
    }
    return skips;
}

bool Allowed(const std::vector<AllowedSkip>& allowed, const std::string& name)
{
    for (const AllowedSkip& entry : allowed)
        if (NameMatches(entry.pattern.c_str(), name.c_str()))
            return true;
    return false;
}

bool InCi()
{
    const char* ci = std::getenv("CI");
    // Any non-empty value except "0" and "false" counts, such as "true" or "1". The check is
    // case-sensitive, so "False" counts too.
    return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}

}  // namespace

bool NameMatches(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*')
        return NameMatches(pattern + 1, name) || (*name != '\0' && NameMatches(pattern, name + 1));
    return *name != '\0' && (*pattern == '?' || *pattern == *name) && NameMatches(pattern + 1, name + 1);
}

std::vector<AllowedSkip> ParseAllowedSkips(std::istream& in, std::ostream& report)
{
    std::vector<AllowedSkip> allowed;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return of a list saved with Windows line ends; without this it would
        // stay at the end of the reason.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        AllowedSkip entry;
        // A blank line gives no pattern. A line whose first field starts with '#' is a comment
        // even when it is indented.
        if (!(fields >> entry.pattern) || entry.pattern[0] == '#')
            continue;
        // For example, "Gui.* needs a display" gives the pattern "Gui.*" and the reason "needs a
        // display".
        std::getline(fields >> std::ws, entry.reason);
        if (entry.reason.empty())
            report << "allowed skips: \"" << entry.pattern << "\" gives no reason and allows nothing\n";
        else
            allowed.push_back(entry);
    }
    return allowed;
}

int SkipOutcome(int result, const std::vector<SkippedTest>& skips, const std::vector<AllowedSkip>& allowed, bool ci,
                std::ostream& report)
{
    if (skips.empty())
        return result;
    std::size_t notAllowed = 0;
    report << "\nSkipped here, " << skips.size() << (skips.size() == 1 ? " test" : " tests") << ":\n";
    for (const SkippedTest& skip : skips) {
        const bool isAllowed = Allowed(allowed, skip.name);
        notAllowed += isAllowed ? 0 : 1;
        report << "  " << skip.name << (isAllowed ? " (allowed on this platform)" : "") << ": " << skip.reason << "\n";
    }
    // In CI, a single skip outside the list makes the exit code 1, whatever result was.
    if (notAllowed > 0 && ci) {
        report << "CI fails: " << notAllowed << (notAllowed == 1 ? " skip is" : " skips are")
               << " not in the platform's allowed list " << ZERLA_ALLOWED_SKIPS_FILE << "\n";
        return 1;
    }
    if (notAllowed > 0)
        report << "Not a failure outside CI; with CI set, a skip that " << ZERLA_ALLOWED_SKIPS_FILE
               << " does not allow fails.\n";
    // A failure's code wins over the skip code; otherwise every skip, allowed or not, ends the run
    // with SkipExitCode.
    if (result != 0)
        return result;
    report << SkipOutcomeLine << "\n";
    return SkipExitCode;
}

int RunTestsReportingSkips()
{
    const int result = RUN_ALL_TESTS();
    const std::vector<SkippedTest> skips = SkippedTests();
    std::vector<AllowedSkip> allowed;
    if (!skips.empty()) {
        std::ifstream list(ZERLA_ALLOWED_SKIPS_FILE);
        // The failed stream then reads no line, so the allowed list stays empty.
        if (!list)
            std::cout << "cannot read " << ZERLA_ALLOWED_SKIPS_FILE << ": no skip is allowed\n";
        allowed = ParseAllowedSkips(list, std::cout);
    }
    return SkipOutcome(result, skips, allowed, InCi(), std::cout);
}
