// The query primitives, PickIndexedPart and DecimalDigits.
#include <gtest/gtest.h>

#include <climits>

#include "tests/vardb/vardb_fixture.h"

namespace {

// Table cells(k, c): the cells of one case k in rowid order.
const char* const CellsSql = R"sql(
CREATE TABLE cells (k INTEGER, c);
INSERT INTO cells VALUES
  ('count', 1),
  ('123', 1), ('123', 2), ('123', 3),
  ('null', NULL),
  ('text', 'x'),
  ('real', 2.5),
  ('big', 4294967301), ('max32u', 4294967295),
  ('mixed', 7), ('mixed', NULL), ('mixed', 8), ('mixed', 9),
  ('nullIntText', NULL), ('nullIntText', 5), ('nullIntText', 'Ab'), ('nullIntText', 'Cd'),
  ('empty', ''),
  ('list', 'a'), ('list', ''), ('list', 'b'), ('list', NULL),
  ('two', 'a'), ('two', 'b'),
  ('negatives', -3), ('negatives', -4);
)sql";

// One database built from CellsSql without the schema is opened once for the whole suite and
// shared by every test, so tests may only read from it. The unique_ptr is released into a raw
// static pointer because the static suite hooks have no object to hold it.
class PrimitivesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { opened = OpenRows(CellsSql, false).release(); }
    static void TearDownTestSuite()
    {
        // Deleting the OpenedDatabase destroys its members in reverse of their declaration order,
        // so the VarDatabase closes before its temporary folder goes.
        delete opened;
        opened = nullptr;
    }
    const VarDatabase& db() const { return *opened->db; }
    // One bound key selects the cells of a case in insertion order by rowid, so each list test
    // sees the cells in the order CellsSql gives them.
    static constexpr const char* Cells = "SELECT c FROM cells WHERE k = ? ORDER BY rowid";
    static OpenedDatabase* opened;
};
OpenedDatabase* PrimitivesTest::opened = nullptr;

}  // namespace

// One QueryInt case. The lambda of the instantiation turns name into the test name, sql runs with
// params bound, and expected is the answer read from column 0.
struct IntCase {
    const char* name;
    const char* sql;
    VarDatabase::Params params;
    std::int64_t expected;
};

class QueryIntTest : public PrimitivesTest, public ::testing::WithParamInterface<IntCase> {};

// QueryInt adds the integer cells of the asked column over all rows, passing over NULL cells, and
// answers -1 when it finds no integer cell or the query fails. Worked: 'mixed' holds 7, NULL, 8, 9
// and gives 24. 'big' holds 4294967301, that is 2^32 + 5, and its low 32 bits give 5. 'max32u'
// holds all 32 bits set and reads as -1, which cannot be told from a missing value.
TEST_P(QueryIntTest, SumsIntegerCells)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(db().QueryInt(c.sql, c.params, 0), c.expected);
}

// A text bound against rowid still finds row 1, because the integer column compares it as a
// number. Extra bound values, empty query text, a misspelled keyword and a missing table all fail
// and give -1. OtherColumnIndex reads column 0, which holds text, so it also gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryIntTest,
    ::testing::Values(
        IntCase{"CountOfNothingIsZero", "SELECT COUNT(*) FROM cells WHERE k = ?", {"none"}, 0},
        IntCase{"NoRowIsMinusOne", "SELECT c FROM cells WHERE k = ?", {"none"}, -1},
        IntCase{"NullCellIsMinusOne", "SELECT c FROM cells WHERE k = ?", {"null"}, -1},
        IntCase{"TextCellIsMinusOne", "SELECT c FROM cells WHERE k = ?", {"text"}, -1},
        IntCase{"RealCellIsMinusOne", "SELECT c FROM cells WHERE k = ?", {"real"}, -1},
        IntCase{"CellsAreAdded", "SELECT c FROM cells WHERE k = ?", {"123"}, 6},
        IntCase{"LowThirtyTwoBits", "SELECT c FROM cells WHERE k = ?", {"big"}, 5},
        IntCase{"AllOnesIsMinusOne", "SELECT c FROM cells WHERE k = ?", {"max32u"}, -1},
        IntCase{"NullsPassedOver", "SELECT c FROM cells WHERE k = ?", {"mixed"}, 24},
        IntCase{"NegativeCells", "SELECT c FROM cells WHERE k = ?", {"negatives"}, -7},
        IntCase{"IntegerBound", "SELECT ? + 1", {41}, 42},
        IntCase{"TextBoundComparesAsNumberWithIntegerColumn",
                "SELECT COUNT(*) FROM cells WHERE rowid = ?", {"1"}, 1},
        IntCase{"MalformedQuery", "SELEKT 1", {}, -1},
        IntCase{"MissingTable", "SELECT COUNT(*) FROM nothing", {}, -1},
        IntCase{"TooManyValues", "SELECT ?", {1, 2}, -1},
        IntCase{"EmptyQueryText", "", {}, -1},
        IntCase{"OtherColumnIndex", "SELECT 'x', 9", {}, -1}),
    [](const ::testing::TestParamInfo<IntCase>& testCase) { return testCase.param.name; });

// The last argument picks the column. An index past the last column, or a negative one, gives -1
// just as a failed read does.
TEST_F(PrimitivesTest, QueryIntReadsTheAskedColumn)
{
    EXPECT_EQ(db().QueryInt("SELECT 'x', 9", {}, 1), 9);
    EXPECT_EQ(db().QueryInt("SELECT 9", {}, 5), -1);
    EXPECT_EQ(db().QueryInt("SELECT 9", {}, -1), -1);
}

// For n above zero QueryIntList gives exactly n slots, filled in row order from integer cells with
// NULL cells passed over; n of zero or below gives an empty vector. Worked: 'mixed' with 2 slots
// stops after 7 and 8. 'big' goes through the same low-32-bit reading as QueryInt.
TEST_F(PrimitivesTest, QueryIntListFillsAtMostNSlots)
{
    EXPECT_EQ(db().QueryIntList(Cells, {"mixed"}, 2, 0), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(db().QueryIntList(Cells, {"mixed"}, 3, 0), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(db().QueryIntList(Cells, {"big"}, 1, 0), (std::vector<std::int32_t>{5}));
    // Slots that no integer cell reaches hold -1.
    EXPECT_EQ(db().QueryIntList(Cells, {"mixed"}, 5, 0), (std::vector<std::int32_t>{7, 8, 9, -1, -1}));
    // A query that cannot be prepared still yields the asked number of slots, each -1.
    EXPECT_EQ(db().QueryIntList("SELEKT", {}, 2, 0), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_TRUE(db().QueryIntList(Cells, {"mixed"}, 0, 0).empty());
    EXPECT_TRUE(db().QueryIntList(Cells, {"mixed"}, -1, 0).empty());
}

// QueryText returns the first text cell in row order and passes over NULL and integer cells, so
// 'nullIntText' gives Ab after NULL and 5. An empty text counts as found. No text cell, or a
// failed query, gives no value.
TEST_F(PrimitivesTest, QueryTextTakesTheFirstTextCell)
{
    EXPECT_EQ(db().QueryText(Cells, {"nullIntText"}, 0), "Ab");
    const auto empty = db().QueryText(Cells, {"empty"}, 0);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    EXPECT_FALSE(db().QueryText(Cells, {"none"}, 0).has_value());
    EXPECT_FALSE(db().QueryText(Cells, {"123"}, 0).has_value());
    EXPECT_FALSE(db().QueryText(Cells, {"null"}, 0).has_value());
    EXPECT_FALSE(db().QueryText("SELEKT 'a'", {}, 0).has_value());
    // Up to the first zero byte.
    EXPECT_EQ(db().QueryText("SELECT CAST(X'610062' AS TEXT)", {}, 0), "a");
    // A value reaches the query as a bound value, quotes and all.
    EXPECT_EQ(db().QueryText("SELECT ?", {"it's \"x\"; --"}, 0), "it's \"x\"; --");
}

// Both fields are hex texts that Hex turns into bytes. stored is bound as the query's value, and
// shown is what QueryText must hand back after its byte filter.
struct ByteFilterCase {
    const char* name;
    const char* stored;  // hex
    const char* shown;   // hex
};

class ByteFilterTest : public PrimitivesTest, public ::testing::WithParamInterface<ByteFilterCase> {};

// The case names record the filter's edges. ByteMovedIntoPlaceIsNotExamined shows that after one
// byte is deleted, the byte that slides into its place is kept without a check: C2 C2 41 becomes
// C2 41. OnlyHighBytes shows four bytes shrinking to two.
TEST_P(ByteFilterTest, QueryTextFiltersBytes)
{
    const ByteFilterCase& c = GetParam();
    EXPECT_EQ(db().QueryText("SELECT ?", {Hex(c.stored)}, 0), Hex(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteFilterTest,
    ::testing::Values(ByteFilterCase{"DeletesHighByte", "41 E9 42", "41 42"},
                      ByteFilterCase{"ByteMovedIntoPlaceIsNotExamined", "C2 C2 41", "C2 41"},
                      ByteFilterCase{"LastByteDeleted", "41 C3", "41"},
                      ByteFilterCase{"DegreeSign", "32 30 C2 B0 43", "32 30 B0 43"},
                      ByteFilterCase{"MicroSign", "C2 B5 73", "B5 73"}, ByteFilterCase{"UmlautA", "4B C3 A4 6C", "4B A4 6C"},
                      ByteFilterCase{"PerMille", "E2 80 B0", "80 B0"}, ByteFilterCase{"Apostrophe", "E2 80 99", "80"},
                      ByteFilterCase{"LoneDegree", "B0 B0", "B0 B0"}, ByteFilterCase{"Ascii", "41 7F 20 31", "41 7F 20 31"},
                      ByteFilterCase{"OnlyHighBytes", "FF FF FF FF", "FF FF"}, ByteFilterCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ByteFilterCase>& testCase) { return testCase.param.name; });

// QueryTextList fills slots only from non-empty text cells, passing over NULL, empty and integer
// cells, and pads unfilled slots with empty strings. Unlike QueryText it returns the bytes as
// stored. Worked: 'list' holds a, '', b, NULL, so three slots give a, b and then an empty pad.
TEST_F(PrimitivesTest, QueryTextListKeepsNonEmptyTexts)
{
    EXPECT_EQ(db().QueryTextList(Cells, {"list"}, 3, 0), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(db().QueryTextList(Cells, {"two"}, 1, 0), (std::vector<std::string>{"a"}));
    EXPECT_EQ(db().QueryTextList(Cells, {"nullIntText"}, 3, 0), (std::vector<std::string>{"Ab", "Cd", ""}));
    // No byte filter.
    EXPECT_EQ(db().QueryTextList("SELECT ?", {Hex("C2 B0")}, 1, 0), (std::vector<std::string>{Hex("C2 B0")}));
    // A failed query still gives the asked number of slots, each an empty string.
    EXPECT_EQ(db().QueryTextList("SELEKT", {}, 2, 0), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(db().QueryTextList(Cells, {"list"}, 0, 0).empty());
    EXPECT_TRUE(db().QueryTextList(Cells, {"list"}, -2, 0).empty());
}

// The asked count is not reserved up front. A huge n over a few rows yields PaddedSlots entries,
// and the read values come first: index 2 holds 9 and index 1 holds b, with padding after them.
// The 3000-row recursive query shows the length then follows the rows.
TEST_F(PrimitivesTest, ACountTheRowsCannotBackIsNotAllocated)
{
    // Two billion slots asked of a few rows: the rows read, padded up to PaddedSlots, never more.
    const std::int32_t huge = 2000000000;
    const std::vector<std::int32_t> ints = db().QueryIntList(Cells, {"mixed"}, huge, 0);
    ASSERT_EQ(ints.size(), static_cast<std::size_t>(VarDatabase::PaddedSlots));
    EXPECT_EQ(ints[2], 9);
    EXPECT_EQ(ints.back(), -1);
    EXPECT_EQ(db().QueryIntList("SELEKT", {}, huge, 0).size(), static_cast<std::size_t>(VarDatabase::PaddedSlots));
    const std::vector<std::string> texts = db().QueryTextList(Cells, {"list"}, huge, 0);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(VarDatabase::PaddedSlots));
    EXPECT_EQ(texts[1], "b");
    // More rows than PaddedSlots: one slot per row read.
    const char* const manyRows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT i FROM n";
    EXPECT_EQ(db().QueryIntList(manyRows, {}, huge, 0).size(), 3000u);
}

// abs of the smallest 64-bit integer overflows, so SQLite raises an error on the third row of
// '123'. By then the first two cells, 1 and 2, are already added, giving 3. The COUNT that follows
// shows the connection still answers after the failed step.
TEST_F(PrimitivesTest, NoStatementStaysOpenAfterAFailure)
{
    // A failed step in the middle of the rows (an error raised by a function) keeps what was gathered,
    // and the connection goes on answering.
    EXPECT_EQ(db().QueryInt("SELECT CASE WHEN c = 3 THEN abs(-9223372036854775807 - 1) ELSE c END FROM cells "
                            "WHERE k = '123' ORDER BY rowid",
                            {}, 0),
              3);
    EXPECT_EQ(db().QueryInt("SELECT COUNT(*) FROM cells WHERE k = ?", {"123"}, 0), 3);
}

// Trace of the last two calls. With 2 bound, row one adds 1 and row two fails, giving 1. With 9
// bound, no row fails and 1 + 2 + 3 gives 6. Each answer depends only on the values bound for that
// run.
TEST_F(PrimitivesTest, AQueryAsksAgainWithItsNewValues)
{
    // The same query text, run again: after a read that stopped at its first text cell, after one
    // that stopped with all slots filled, and after a failed step, each answers from its own values.
    EXPECT_EQ(db().QueryText(Cells, {"two"}, 0), "a");
    EXPECT_EQ(db().QueryText(Cells, {"list"}, 0), "a");
    EXPECT_EQ(db().QueryText(Cells, {"empty"}, 0), "");
    EXPECT_EQ(db().QueryText(Cells, {"none"}, 0), std::nullopt);
    EXPECT_EQ(db().QueryIntList(Cells, {"mixed"}, 2, 0), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(db().QueryIntList(Cells, {"negatives"}, 2, 0), (std::vector<std::int32_t>{-3, -4}));
    const char* failing = "SELECT CASE WHEN c = ? THEN abs(-9223372036854775807 - 1) ELSE c END FROM cells "
                          "WHERE k = '123' ORDER BY rowid";
    EXPECT_EQ(db().QueryInt(failing, {2}, 0), 1);
    EXPECT_EQ(db().QueryInt(failing, {9}, 0), 6);
}

// A null pointer in a field stands for a null argument or, in expected, for no result.
struct PartCase {
    const char* text;  // nullptr: null text
    const char* name;  // nullptr: null name
    const char* expected;  // nullptr: null result
};

class PickIndexedPartTest : public ::testing::TestWithParam<PartCase> {};

// PickIndexedPart splits text at '|' and uses the index written between the first '[' of the name
// and the ']' after it. Worked: on A|B|C, x[1] gives B and x[7] runs past the end to the last
// part, C. A two-character index, a missing or reversed bracket pair, or a null name gives the
// whole text. A null text gives no value.
TEST_P(PickIndexedPartTest, PicksThePart)
{
    const PartCase& c = GetParam();
    const auto part = VarDatabase::PickIndexedPart(c.text, c.name);
    if (!c.expected) {
        EXPECT_FALSE(part.has_value());
    } else {
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(*part, c.expected);
    }
}

// Empty parts come back as empty strings, as A||C with x[1] and an empty text with x[3] show. A
// single non-digit index such as x[a] picks the first part, and in [1]x[2] only the first bracket
// pair counts.
INSTANTIATE_TEST_SUITE_P(Cases, PickIndexedPartTest,
                         ::testing::Values(PartCase{"A|B|C", "x[1]", "B"}, PartCase{"A|B|C", "x[0]", "A"},
                                           PartCase{"A|B|C", "x[2]", "C"}, PartCase{"A|B|C", "x[7]", "C"},
                                           PartCase{"A|B|C", "x[a]", "A"}, PartCase{"A|B|C", "x[12]", "A|B|C"},
                                           PartCase{"A|B|C", "x]1[", "A|B|C"}, PartCase{"A|B|C", "x", "A|B|C"},
                                           PartCase{"A|B|C", "x[1", "A|B|C"}, PartCase{"A|B|C", "x[]", "A|B|C"},
                                           PartCase{"A|B|C", "BT1[2]", "C"}, PartCase{"A|B|C", "[1]x[2]", "B"},
                                           PartCase{"A", "x[2]", "A"}, PartCase{"A||C", "x[1]", ""},
                                           PartCase{"A|B|", "x[2]", ""}, PartCase{"", "x[3]", ""},
                                           PartCase{"A|B|C", nullptr, "A|B|C"}, PartCase{nullptr, "x[1]", nullptr},
                                           PartCase{nullptr, nullptr, nullptr}));

struct DigitsCase {
    std::int32_t n;
    int digits;
};

class DecimalDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

// DecimalDigits counts the characters of the number written in decimal, a minus sign included. So
// -10 gives 3, and INT_MIN, which is -2147483648, gives 11.
TEST_P(DecimalDigitsTest, CountsCharacters)
{
    EXPECT_EQ(DecimalDigits(GetParam().n), GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalDigitsTest,
                         ::testing::Values(DigitsCase{0, 1}, DigitsCase{9, 1}, DigitsCase{10, 2}, DigitsCase{-1, 2},
                                           DigitsCase{-10, 3}, DigitsCase{99, 2}, DigitsCase{100, 3},
                                           DigitsCase{2147483647, 10}, DigitsCase{INT_MIN, 11},
                                           DigitsCase{-999999999, 10}, DigitsCase{1000000000, 10}));
