// The skip report that ends every test program: which skips fail CI, and how the allowed lists read.
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/skip_report.h"

// Each row gives a pattern, a name and whether NameMatches should accept it: the whole name must
// match ('Suite.Test' rejects 'Suite.Test2'), '*' takes any run of characters including none
// ('Suite.*' matches 'Suite.'), '?' takes exactly one ('Suite.T?st' rejects 'Suite.Tst'), and an
// empty pattern matches no non-empty name.
TEST(SkipReport, PatternsMatchWholeNames)
{
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"Suite.Test", "Suite.Test", true},     {"Suite.Test", "Suite.Test2", false},
        {"Suite.*", "Suite.Test", true},        {"Suite.*", "Suite.", true},
        {"Suite.*", "Suites.Test", false},      {"*German*", "Cases/German.Menus/0", true},
        {"*German*", "Cases/English.Menus", false}, {"Suite.T?st", "Suite.Test", true},
        {"Suite.T?st", "Suite.Tst", false},     {"*", "", true},
        {"", "Suite.Test", false},              {"*Disk*.*", "PrefSetFullDiskTest.Save", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, NameMatches(c.pattern, c.name)) << c.pattern << " against " << c.name;
}

TEST(SkipReport, AllowedListNeedsAReasonForEachPattern)
{
    // Blank and '#' lines are skipped, leading blanks and a trailing carriage return are dropped,
    // the pattern ends at the first space or tab, and the reason starts at the next non-blank
    // character; a pattern with no reason is left out of the list and named in the report.
    std::istringstream list("# comment\n"
                            "\n"
                            "Suite.One   Wine cannot show it\r\n"
                            "Suite.Two\n"
                            "  Other.*\tno such locale here  \n");
    std::ostringstream report;
    const std::vector<AllowedSkip> allowed = ParseAllowedSkips(list, report);
    ASSERT_EQ(2u, allowed.size());
    EXPECT_EQ("Suite.One", allowed[0].pattern);
    EXPECT_EQ("Wine cannot show it", allowed[0].reason);
    EXPECT_EQ("Other.*", allowed[1].pattern);
    // Spaces after the reason are kept, unlike the carriage return after the first entry.
    EXPECT_EQ("no such locale here  ", allowed[1].reason);
    EXPECT_NE(std::string::npos, report.str().find("\"Suite.Two\" gives no reason"));
}

TEST(SkipReport, ExitCodeTellsCtestWhatHappened)
{
    const std::vector<AllowedSkip> allowed = {{"Wine.*", "Wine cannot show it"}};
    const std::vector<SkippedTest> none;
    const std::vector<SkippedTest> allowedSkip = {{"Wine.AccessList", "no access lists"}};
    const std::vector<SkippedTest> otherSkip = {{"Disk.Full", "needs root"}, {"Wine.AccessList", "no access lists"}};
    // A nonzero result gives 1 with or without skips; with a zero result any skip gives
    // SkipExitCode, except in CI when some skip (here Disk.Full) matches no allowed pattern, which
    // gives 1.
    const struct {
        const char* name;
        int result;
        const std::vector<SkippedTest>& skips;
        bool ci;
        int exitCode;
    } cases[] = {
        {"all ran", 0, none, true, 0},
        {"a failure", 1, none, false, 1},
        {"an allowed skip in CI", 0, allowedSkip, true, SkipExitCode},
        {"an allowed skip outside CI", 0, allowedSkip, false, SkipExitCode},
        {"a skip not allowed, outside CI", 0, otherSkip, false, SkipExitCode},
        {"a skip not allowed fails CI", 0, otherSkip, true, 1},
        {"a failure beside a skip", 1, allowedSkip, false, 1},
    };
    // The report is not printed here: its last line would make ctest take this test for a skipped one.
    for (const auto& c : cases) {
        std::ostringstream report;
        EXPECT_EQ(c.exitCode, SkipOutcome(c.result, c.skips, allowed, c.ci, report)) << c.name;
        const std::string text = report.str();
        for (const SkippedTest& skip : c.skips) {
            // Each skip is listed on a line indented by two spaces, with its reason after the name
            // and ending that line, so the reason is looked for only from the name onward.
            const std::size_t line = text.find("  " + skip.name);
            EXPECT_NE(std::string::npos, line) << c.name << ": " << skip.name;
            EXPECT_NE(std::string::npos, text.find(skip.reason + "\n", line)) << c.name << ": " << skip.reason;
        }
        // The outcome line is written exactly when the exit code is SkipExitCode, so a plain
        // success or failure leaves it out.
        EXPECT_EQ(c.exitCode == SkipExitCode, text.find(SkipOutcomeLine) != std::string::npos) << c.name;
    }
}
