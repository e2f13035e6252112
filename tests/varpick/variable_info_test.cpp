// What the Information box shows, from a fixture database, without a window.
#include "varpick/variable_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/support/fixture_db.h"
#include "vardb/var_database.h"

namespace varpick {

// Beside VariableInfo, where the test framework looks for it.
void PrintTo(const VariableInfo& info, std::ostream* out)
{
    *out << "{" << info.statusId << "|" << info.description << "|" << info.unit << "|";
    for (const std::string& choice : info.choices)
        *out << "[" << choice << "]";
    *out << "|" << info.sizeName << "|" << info.factor << "|" << info.mode << "}";
}

}  // namespace varpick

using namespace varpick;

namespace {

// One variable per case of size code, divisor and mode; 20 and 21 have choices.
const char* const Rows =
    "INSERT INTO models VALUES (1, 'M');"
    "INSERT INTO vars (id, name, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES"
    " (1, 'A', 'a', 'd', 'K', 1, 0, 1, 0, 1, 0, 0, 1),"
    " (2, 'B', 'b', 'd', 'K', 10, 0, 1, 0, 2, 0, 1, 0),"
    " (3, 'C', 'c', 'd', 'K', 1000, 0, 1, 0, 4, 0, 1, 1),"
    " (4, 'D', 'd', 'd', '', -5, 0, 1, 0, 5, 0, 0, 0),"
    " (5, 'E', 'e', 'd', 'n/a', 2147483647, 0, 1, 0, 6, 0, 0, 0),"
    " (6, 'F', 'f', 'd', 'K', -1, 0, 1, 0, 8, 0, 0, 0),"
    " (7, 'G', 'g', 'd', 'K', 0, 0, 1, 0, 257, 0, 0, 0),"
    " (8, 'H', 'h', 'd', 'K', 1, 0, 1, 0, 3, 0, 0, 0),"
    " (9, 'I', 'i', 'd', 'K', 1, 0, 1, 0, 7, 0, 0, 0),"
    " (10, 'J', 'j', 'd', 'K', 1, 0, 1, 0, 20, 0, 0, 0),"
    " (11, 'K', 'k', 'd', 'K', 1, 0, 1, 0, -1, 0, 0, 0),"
    " (12, 'L', 'l', NULL, NULL, NULL, 0, 1, 0, 10, 0, 0, 1),"
    " (20, 'MODE', 'Mode', 'Operating mode', '', 1, 0, 2, 0, 5, 0, 1, 0),"
    " (21, 'ODD', 'Odd', 'Odd titles', 'K', 1, 0, 2, 0, 5, 0, 1, 0);"
    "INSERT INTO choices VALUES (20, 2, 'Heizen'), (20, 0, 'Aus'), (20, 1, 'K\xC3\xBChlen'),"
    " (21, -1, 'K\xFChl'), (21, 7, '');"
    "INSERT INTO linkTable VALUES (1, 1);";

class VariableInfoTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string file = folder.File("vars.zerladb");
        WritePackedDatabase(file, Rows);
        db = std::make_unique<VarDatabase>(file);
        ASSERT_TRUE(db->IsOpen());
    }

    TempFolder folder;
    std::unique_ptr<VarDatabase> db;
};

TEST_F(VariableInfoTest, OneHighlightedVariableIsDescribedByItsValues)
{
    const struct {
        VariableId id;
        const char* size;
        const char* factor;
        const char* mode;
        const char* unit;
    } cases[] = {
        {1, "s8", "1", "R", "K"},
        {2, "s16", "10", "R/W", "K"},
        {3, "s32", "1000", "R/W", "K"},
        {4, "u8", "-5", "n/a", ""},  // the window shows an empty unit as "n/a"
        {5, "u16", "2147483647", "n/a", "n/a"},
        {6, "u32", "n/a", "n/a", "K"},
        {7, "s8", "1", "n/a", "K"},  // read by its low 8 bits; a stored divisor 0 counts as 1
        {8, "n/a", "1", "n/a", "K"},
        {9, "n/a", "1", "n/a", "K"},
        {10, "n/a", "1", "n/a", "K"},
        {11, "n/a", "1", "n/a", "K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const VariableInfo expected{"ID: " + std::to_string(c.id), "d", c.unit, {}, c.size, c.factor, c.mode};
        EXPECT_EQ(expected, DescribeHighlighted(*db, 1, c.id));
    }
}

TEST_F(VariableInfoTest, MissingTextsAndChoices)
{
    // No information text, no unit, no divisor.
    EXPECT_EQ((VariableInfo{"ID: 12", " ", "n/a", {}, "n/a", "n/a", "R"}), DescribeHighlighted(*db, 1, 12));
    // Choices in the order of their values, the titles' bytes as stored.
    EXPECT_EQ((VariableInfo{"ID: 20", "Operating mode", "", {" 0=Aus", " 1=K\xC3\xBChlen", " 2=Heizen"}, "u8", "1", "R/W"}),
              DescribeHighlighted(*db, 1, 20));
    const VariableInfo odd = DescribeHighlighted(*db, 1, 21);
    EXPECT_EQ((std::vector<std::string>{" -1=K\xFChl", " 7="}), odd.choices);
}

TEST_F(VariableInfoTest, NoneOrSeveralHighlightedShowANotice)
{
    const VariableInfo none{"", "- No variable selected -", "n/a", {}, "n/a", "n/a", "n/a"};
    const VariableInfo several{"", "- More than one variable selected -", "n/a", {}, "n/a", "n/a", "n/a"};
    EXPECT_EQ(none, DescribeHighlighted(*db, 0, -1));
    EXPECT_EQ(several, DescribeHighlighted(*db, 2, -1));
    EXPECT_EQ(several, DescribeHighlighted(*db, 128, 1));  // the id is not read
}

}  // namespace
