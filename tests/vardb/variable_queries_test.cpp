// Per-variable queries.
#include <gtest/gtest.h>

#include "tests/vardb/vardb_fixture.h"

namespace {

// Each row is chosen for an edge case. Ids 0 and -1 cover the special ids. Row 2 holds values past
// 32 bits, row 3 a real step and divisor, and row 7 text in integer columns. Bracketed names
// select title parts, and some texts are stored from hex blobs. The defaults rows of types 19 and
// 33 sit just outside 20 to 32 and must never be read.
const char* const VariablesSql = R"sql(
INSERT INTO vars (id, name, title, info, desc, unit, step, div, min, max, def, size, validVar, setable, loggable) VALUES
  (1, 'T[1]', 'a|b|c', 'i0|i1|i2', 'D1', CAST(X'C2B043' AS TEXT), 0, 0, 0, 100, 0, 8, 0, 1, 1),
  (2, 'T[7]', 'a|b|c', 'only', 'D2', 'kWh', NULL, NULL, -5, 4294967295, 4294967301, 2, 0, 0, 0),
  (3, 'plain', 'a|b|c', 'x|y', NULL, '', 2.5, 2.5, 0, 10, 11, 4, 0, 2, NULL),
  (4, 'T[12]', 'a|b|c', NULL, 'D4', 'bar', 5, -1, 0, 10, 5, 6, 0, NULL, 1),
  (5, NULL, 'n0|n1', 'm0|m1', 'D5', NULL, 1, 10, 0, 10, 5, 5, 0, 1, 0),
  (6, 'deg', CAST(X'54656D7020C2B043' AS TEXT), NULL, NULL, 'kW', 1, 1000, 0, 1, 0, 1, 0, 1, 1),
  (7, 'text size', 'Seven', NULL, NULL, NULL, 'one', 'ten', 'low', 'high', 'mid', 'big', 0, 'yes', 'yes'),
  (0, 'zero', 'Zero', 'ZeroInfo', 'D0', 'u0', 3, 10, 0, 5, 1, 2, 0, 1, 1),
  (-1, 'minus', 'Minus', 'MinusInfo', 'D-1', 'u-1', 3, 10, 0, 5, 1, 2, 0, 1, 1);
INSERT INTO choices (id, value, title) VALUES
  (1, 2, 'Two'), (1, 0, 'Zero'), (1, 1, CAST(X'4EC3A4' AS TEXT)),
  (2, 5, 'Five'), (2, 3, ''), (2, 4, 'Four'),
  (-1, 0, 'Neg');
INSERT INTO defaults (type, name, step, div, def, max, min) VALUES
  (20, 'x', 1, 2, 3, 4, 5),
  (32, 'x', 11, 12, 13, 14, 15),
  (19, 'x', 1, 1, 1, 1, 1),
  (33, 'x', 1, 1, 1, 1, 1),
  (21, 'y', NULL, 0, 'text', 4294967295, -7);
)sql";

// As in the primitives tests, one database with the schema and VariablesSql is built once for the
// suite and shared, so every test only reads.
class VariableQueriesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { opened = OpenRows(VariablesSql).release(); }
    static void TearDownTestSuite()
    {
        delete opened;
        opened = nullptr;
    }
    const VarDatabase& db() const { return *opened->db; }
    static OpenedDatabase* opened;
};
OpenedDatabase* VariableQueriesTest::opened = nullptr;

// Range rows for HasValidRange: (size, min, max, def, div) -> expected.
struct RangeCase {
    const char* name;
    const char* values;  // size, min, max, def, div
    bool expected;
};

}  // namespace

// An id with no row gives no text, -1 for each integer getter, and false for the flags and
// HasValidRange. Choices returns 0 and leaves both output vectors as they were.
TEST_F(VariableQueriesTest, MissingIdGivesMissingValues)
{
    const VariableId id = 999;
    EXPECT_FALSE(db().Title(id).has_value());
    EXPECT_FALSE(db().Info(id).has_value());
    EXPECT_FALSE(db().Unit(id).has_value());
    EXPECT_FALSE(db().Desc(id).has_value());
    EXPECT_FALSE(db().VarName(id).has_value());
    EXPECT_FALSE(db().VarText("title", id).has_value());
    EXPECT_EQ(db().Step(id), -1);
    EXPECT_EQ(db().Divisor(id), -1);
    EXPECT_EQ(db().VarSizeCode(id), -1);
    EXPECT_EQ(db().MaxValue(id), -1);
    EXPECT_EQ(db().MinValue(id), -1);
    EXPECT_EQ(db().DefValue(id), -1);
    EXPECT_EQ(db().VarInt("size", id), -1);
    EXPECT_FALSE(db().IsSetable(id));
    EXPECT_FALSE(db().IsLoggable(id));
    EXPECT_FALSE(db().HasValidRange(id));
    std::vector<std::string> titles{"keep"};
    std::vector<std::int32_t> values{42};
    EXPECT_EQ(db().Choices(id, titles, values), 0);
    EXPECT_EQ(titles, std::vector<std::string>{"keep"});
    EXPECT_EQ(values, std::vector<std::int32_t>{42});
}

// For id -1 the text getters give no value and the integer getters give fixed answers, 1 for step
// and divisor and 0 for the rest, although a row exists. IsSetable, IsLoggable and Choices do look
// the row up. -2, which has no row, is not setable.
TEST_F(VariableQueriesTest, MinusOneIsAnsweredWithoutAQueryExceptFlagsAndChoices)
{
    // A row with id -1 exists: the operations that answer without a query never see it.
    const VariableId id = -1;
    EXPECT_FALSE(db().Title(id).has_value());
    EXPECT_FALSE(db().Info(id).has_value());
    EXPECT_FALSE(db().Unit(id).has_value());
    EXPECT_FALSE(db().Desc(id).has_value());
    EXPECT_FALSE(db().VarName(id).has_value());
    EXPECT_FALSE(db().VarText("title", id).has_value());
    EXPECT_EQ(db().Step(id), 1);
    EXPECT_EQ(db().Divisor(id), 1);
    EXPECT_EQ(db().VarSizeCode(id), 0);
    EXPECT_EQ(db().MaxValue(id), 0);
    EXPECT_EQ(db().MinValue(id), 0);
    EXPECT_EQ(db().DefValue(id), 0);
    EXPECT_EQ(db().VarInt("size", id), 0);
    EXPECT_FALSE(db().HasValidRange(id));
    // These query: the row is found.
    EXPECT_TRUE(db().IsSetable(id));
    EXPECT_TRUE(db().IsLoggable(id));
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    EXPECT_EQ(db().Choices(id, titles, values), 1);
    EXPECT_EQ(titles, std::vector<std::string>{"Neg"});
    EXPECT_FALSE(db().IsSetable(-2));
}

// Id 0 is an ordinary row for every getter except Info, which gives no value although ZeroInfo is
// stored.
TEST_F(VariableQueriesTest, IdZeroIsQueriedExceptByInfo)
{
    EXPECT_FALSE(db().Info(0).has_value());
    EXPECT_EQ(db().Title(0), "Zero");
    EXPECT_EQ(db().Unit(0), "u0");
    EXPECT_EQ(db().Desc(0), "D0");
    EXPECT_EQ(db().Divisor(0), 10);
    EXPECT_EQ(db().Step(0), 3);
    EXPECT_EQ(db().MaxValue(0), 5);
    EXPECT_EQ(db().VarSizeCode(0), 2);
}

// Both getters turn a stored 0 into 1 and give -1 for NULL, real or text. Row 4 shows they read
// separate columns: Divisor gives -1 for its stored -1, while Step gives its stored 5.
TEST_F(VariableQueriesTest, StepAndDivisor)
{
    EXPECT_EQ(db().Divisor(1), 1);   // stored 0
    EXPECT_EQ(db().Step(1), 1);      // stored 0
    EXPECT_EQ(db().Divisor(2), -1);  // NULL
    EXPECT_EQ(db().Step(2), -1);
    EXPECT_EQ(db().Divisor(3), -1);  // 2.5
    EXPECT_EQ(db().Step(3), -1);
    EXPECT_EQ(db().Divisor(4), -1);  // stored -1
    EXPECT_EQ(db().Step(4), 5);
    EXPECT_EQ(db().Divisor(6), 1000);
    EXPECT_EQ(db().Divisor(7), -1);  // text
}

// Each integer is read as its low 32 bits: 2^32 + 5 gives 5, and 4294967295 gives -1. In these
// rows a flag is true only for a stored integer 1; 2, NULL and the text yes all give false.
TEST_F(VariableQueriesTest, IntegersAreReadAsThirtyTwoBits)
{
    EXPECT_EQ(db().MaxValue(2), -1);  // 4294967295
    EXPECT_EQ(db().DefValue(2), 5);   // 2^32 + 5
    EXPECT_EQ(db().MinValue(2), -5);
    EXPECT_EQ(db().VarInt("max", 2), -1);
    EXPECT_EQ(db().VarSizeCode(7), -1);  // text
    EXPECT_EQ(db().VarSizeCode(4), 6);
    EXPECT_FALSE(db().IsSetable(3));  // 2
    EXPECT_FALSE(db().IsLoggable(3)); // NULL
    EXPECT_FALSE(db().IsSetable(7));  // 'yes'
    EXPECT_FALSE(db().IsSetable(4));  // NULL
    EXPECT_TRUE(db().IsLoggable(4));
}

// Unit and Title hand back the filtered bytes, as QueryText does. An empty stored text is a value,
// while NULL gives none, and so does VarText with a null column.
TEST_F(VariableQueriesTest, Texts)
{
    const auto unit = db().Unit(3);
    ASSERT_TRUE(unit.has_value());
    EXPECT_EQ(*unit, "");                       // an empty text, not null
    EXPECT_FALSE(db().Unit(5).has_value());      // NULL
    EXPECT_EQ(db().Unit(1), Hex("B0 43"));       // the degree sign C2 B0 as B0
    EXPECT_EQ(db().Title(6), Hex("54 65 6D 70 20 B0 43"));
    EXPECT_EQ(db().Desc(1), "D1");
    EXPECT_FALSE(db().Desc(3).has_value());
    EXPECT_EQ(db().VarName(1), "T[1]");
    EXPECT_FALSE(db().VarName(5).has_value());
    EXPECT_EQ(db().VarText("unit", 2), "kWh");
    EXPECT_FALSE(db().VarText(nullptr, 2).has_value());
}

// Title and Info read the row's name and apply PickIndexedPart to their text. A NULL name keeps
// the whole text, and a NULL info stays without a value whatever the name selects.
TEST_F(VariableQueriesTest, TitleAndInfoPickThePartTheNameSelects)
{
    EXPECT_EQ(db().Title(1), "b");      // T[1]
    EXPECT_EQ(db().Title(2), "c");      // T[7]: past the end, the last part
    EXPECT_EQ(db().Title(3), "a|b|c");  // no index
    EXPECT_EQ(db().Title(4), "a|b|c");  // two characters between the brackets
    EXPECT_EQ(db().Title(5), "n0|n1");  // NULL name: the whole text
    EXPECT_EQ(db().Info(1), "i1");
    EXPECT_EQ(db().Info(2), "only");
    EXPECT_EQ(db().Info(3), "x|y");
    EXPECT_FALSE(db().Info(4).has_value());  // NULL info
    EXPECT_EQ(db().Info(5), "m0|m1");
}

// The name lookups find the id first and then answer as the id getters do. So DescByName of minus
// gives nothing, because its id is -1. A null name or column gives no value rather than failing.
TEST_F(VariableQueriesTest, ByName)
{
    EXPECT_EQ(db().VarIdByName("T[1]"), 1);
    EXPECT_EQ(db().VarIdByName("zero"), 0);
    EXPECT_EQ(db().VarIdByName("nobody"), -1);
    EXPECT_EQ(db().VarIdByName(nullptr), -1);
    EXPECT_EQ(db().TitleByName("T[1]"), "b");
    EXPECT_EQ(db().InfoByName("T[1]"), "i1");
    EXPECT_EQ(db().TitleByName("plain"), "a|b|c");
    EXPECT_FALSE(db().InfoByName("T[12]").has_value());
    EXPECT_FALSE(db().TitleByName("nobody").has_value());
    EXPECT_FALSE(db().TitleByName(nullptr).has_value());
    EXPECT_FALSE(db().InfoByName(nullptr).has_value());
    EXPECT_EQ(db().DescByName("T[7]"), "D2");
    EXPECT_EQ(db().DescByName("zero"), "D0");
    EXPECT_FALSE(db().DescByName("minus").has_value());  // id -1: no query for the description
    EXPECT_FALSE(db().DescByName("nobody").has_value());
    EXPECT_FALSE(db().DescByName(nullptr).has_value());
    EXPECT_EQ(db().VarTextByName("unit", "T[7]"), "kWh");
    EXPECT_FALSE(db().VarTextByName(nullptr, "T[7]").has_value());
    EXPECT_FALSE(db().VarTextByName("unit", nullptr).has_value());
    // The name is a bound value: quotes in it are just characters.
    EXPECT_FALSE(db().VarTextByName("unit", "x' OR '1'='1").has_value());
}

// The column argument is used only when it names a column of the queried table, in any letter
// case. Expressions, extra clauses, lists and empty text all fail like a bad query. A null column
// differs by getter: VarInt gives 0 while VarText gives no value. DefaultValue with type returns
// the stored type, 20.
TEST_F(VariableQueriesTest, ColumnArgumentMustNameAColumn)
{
    // Any letter case of a column of the table; anything else behaves like a failed query.
    EXPECT_EQ(db().VarText("UNIT", 2), "kWh");
    EXPECT_EQ(db().VarInt("validVar", 1), 0);
    EXPECT_EQ(db().VarInt("VALIDVAR", 1), 0);
    EXPECT_FALSE(db().VarText("nosuch", 2).has_value());
    EXPECT_FALSE(db().VarText("unit FROM vars; --", 2).has_value());
    EXPECT_FALSE(db().VarText("(SELECT title FROM vars)", 2).has_value());
    EXPECT_FALSE(db().VarText("", 2).has_value());
    EXPECT_FALSE(db().VarTextByName("title, name", "T[1]").has_value());
    EXPECT_EQ(db().VarInt("1", 2), -1);
    EXPECT_EQ(db().VarInt("max + 1", 2), -1);
    EXPECT_EQ(db().VarInt(nullptr, 2), 0);
    EXPECT_EQ(db().DefaultValue("type", 20, "x"), 20);
    EXPECT_EQ(db().DefaultValue("size", 20, "x"), -1);  // not a column of defaults
    EXPECT_EQ(db().DefaultValue("step; DROP TABLE vars", 20, "x"), -1);
}

// The default getters read the defaults row matching both type and name, and X does not find x, so
// the name compare is case-sensitive. Unlike Divisor, DefaultDiv keeps a stored 0, and values
// wider than 32 bits read as their low bits.
TEST_F(VariableQueriesTest, Defaults)
{
    EXPECT_EQ(db().DefaultStep(20, "x"), 1);
    EXPECT_EQ(db().DefaultDiv(20, "x"), 2);
    EXPECT_EQ(db().DefaultDef(20, "x"), 3);
    EXPECT_EQ(db().DefaultMax(20, "x"), 4);
    EXPECT_EQ(db().DefaultMin(20, "x"), 5);
    EXPECT_EQ(db().DefaultMin(32, "x"), 15);
    // Outside 20 to 32, or a null name or column: 0 without a query.
    EXPECT_EQ(db().DefaultStep(19, "x"), 0);
    EXPECT_EQ(db().DefaultStep(33, "x"), 0);
    EXPECT_EQ(db().DefaultStep(-20, "x"), 0);
    EXPECT_EQ(db().DefaultStep(20, nullptr), 0);
    EXPECT_EQ(db().DefaultValue(nullptr, 20, "x"), 0);
    // Missing rows and missing values: -1.
    EXPECT_EQ(db().DefaultStep(25, "x"), -1);
    EXPECT_EQ(db().DefaultStep(20, "X"), -1);
    EXPECT_EQ(db().DefaultStep(21, "y"), -1);  // NULL
    EXPECT_EQ(db().DefaultDiv(21, "y"), 0);    // no 0 -> 1 here
    EXPECT_EQ(db().DefaultDef(21, "y"), -1);   // text
    EXPECT_EQ(db().DefaultMax(21, "y"), -1);   // 4294967295
    EXPECT_EQ(db().DefaultMin(21, "y"), -7);
}

// Choices returns the count and fills both vectors sorted by value, although the rows for id 1
// were inserted as 2, 0, 1.
TEST_F(VariableQueriesTest, ChoicesOrderedByValue)
{
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    EXPECT_EQ(db().Choices(1, titles, values), 3);
    EXPECT_EQ(values, (std::vector<std::int32_t>{0, 1, 2}));
    // Choice titles keep their bytes as stored (no byte filter).
    EXPECT_EQ(titles, (std::vector<std::string>{"Zero", Hex("4E C3 A4"), "Two"}));
}

// Titles are filled apart from values. The empty title of value 3 is skipped, so index 0 and 1
// hold the titles of values 4 and 5, and the last title slot is an empty pad.
TEST_F(VariableQueriesTest, EmptyChoiceTitleMovesLaterTitlesUp)
{
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    EXPECT_EQ(db().Choices(2, titles, values), 3);
    EXPECT_EQ(values, (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Four", "Five", ""}));
}

// A filter matches the id or any part of the stored title, with % and _ acting as wildcards and
// ASCII case ignored. Matching uses the stored bytes rather than the filtered ones. The filter is
// a bound value, so quotes in it are plain characters. An empty filter matches any existing id.
TEST_F(VariableQueriesTest, MatchesFilter)
{
    EXPECT_TRUE(db().MatchesFilter(1, "1"));      // the id as text, title a|b|c
    EXPECT_TRUE(db().MatchesFilter(0, "0"));
    EXPECT_TRUE(db().MatchesFilter(6, "TEMP"));   // case of ASCII letters ignored
    EXPECT_TRUE(db().MatchesFilter(1, "A|B"));
    EXPECT_TRUE(db().MatchesFilter(1, "a%c"));    // wildcards
    EXPECT_TRUE(db().MatchesFilter(1, "a_b"));
    EXPECT_TRUE(db().MatchesFilter(1, ""));
    EXPECT_TRUE(db().MatchesFilter(6, Hex("C2 B0").c_str()));  // the stored degree sign
    EXPECT_FALSE(db().MatchesFilter(1, "2"));
    EXPECT_FALSE(db().MatchesFilter(1, "d"));
    EXPECT_FALSE(db().MatchesFilter(999, ""));
    EXPECT_FALSE(db().MatchesFilter(1, "' OR 1=1 --"));
    EXPECT_FALSE(db().MatchesFilter(1, nullptr));
}

// With two rows for id 1 the filter fails, so a match needs exactly one row. The text 2 matches id
// 2 because the INTEGER column compares it as a number.
TEST(VariableQueries, MatchesFilterNeedsExactlyOneRow)
{
    auto opened = OpenRows(
        "CREATE TABLE vars (id INTEGER, name TEXT, title TEXT);"
        "INSERT INTO vars VALUES (1, 'a', 'Twin'), (1, 'b', 'Twin'), (2, 'c', 'Single');",
        false);
    EXPECT_FALSE(opened->db->MatchesFilter(1, "Twin"));
    EXPECT_TRUE(opened->db->MatchesFilter(2, "Single"));
    EXPECT_TRUE(opened->db->MatchesFilter(2, "2"));  // INTEGER column: the text 2 compares as a number
}

class HasValidRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Each case builds its own database with the schema and a single vars row for id 1, so no state is
// shared between cases.
TEST_P(HasValidRangeTest, ChecksRangeDefaultAndDivisor)
{
    const RangeCase& c = GetParam();
    auto opened = OpenRows(std::string("INSERT INTO vars (id, size, min, max, def, div) VALUES (1, ") + c.values + ");");
    EXPECT_EQ(opened->db->HasValidRange(1), c.expected);
}

// Sizes 8, 9, 10 and 20 pass in the cases shown, whatever their range. Otherwise min must be below
// max, def must lie within min and max inclusive, and div must be positive. Missing values read as
// -1: MinMissing passes since -1 <= 5 <= 10, while MaxMissing fails since 5 exceeds -1. Max
// 4294967295 also reads as -1, so -5 <= -3 <= -1 passes.
INSTANTIATE_TEST_SUITE_P(Cases, HasValidRangeTest,
                         ::testing::Values(RangeCase{"Size10MinAboveMax", "10, 5, 1, 0, 1", true},
                                           RangeCase{"Size20MinAboveMax", "20, 5, 1, 0, 1", true},
                                           RangeCase{"Size9NullsEverywhere", "9, NULL, NULL, NULL, NULL", true},
                                           RangeCase{"Size8DivZero", "8, 0, 100, 0, 0", true},
                                           RangeCase{"MinEqualsMax", "2, 5, 5, 5, 1", false},
                                           RangeCase{"DefEqualsMax", "2, 0, 10, 10, 1", true},
                                           RangeCase{"DefEqualsMin", "2, 0, 10, 0, 1", true},
                                           RangeCase{"DefBelowMin", "2, 0, 10, -1, 1", false},
                                           RangeCase{"DefAboveMax", "2, 0, 10, 11, 1", false},
                                           RangeCase{"DivMinusOne", "2, 0, 10, 5, -1", false},
                                           RangeCase{"DivNull", "2, 0, 10, 5, NULL", false},
                                           RangeCase{"DivPositive", "2, 0, 10, 5, 100", true},
                                           RangeCase{"SizeNullChecksRange", "NULL, 0, 10, 5, 1", true},
                                           RangeCase{"MaxAllOnesIsMinusOne", "6, -5, 4294967295, -3, 1", true},
                                           RangeCase{"MinMissing", "2, NULL, 10, 5, 1", true},
                                           RangeCase{"MaxMissing", "2, 0, NULL, 5, 1", false}),
                         [](const ::testing::TestParamInfo<RangeCase>& testCase) { return testCase.param.name; });
