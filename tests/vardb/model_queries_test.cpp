// Models and the six variable lists.
#include <gtest/gtest.h>

#include <functional>

#include "tests/vardb/vardb_fixture.h"

namespace {

// Variables of model 1 unless told otherwise; the comment says which kinds list them:
// S setable, L loggable, A any.
const char* const ListsSql = R"sql(
INSERT INTO models (modelId, longName) VALUES
  (1, 'B'), (2, 'A'), (3, 'C'), (5, 'Dup'), (5, 'Dup again'), (7, 'Empty model');
INSERT INTO vars (id, title, size, validVar, setable, loggable) VALUES
  (10, 'Alpha', 2, 0, 1, 1),          -- S L A
  (11, 'Beta', 4, 1, 1, 1),           -- validVar 1: none
  (12, 'Gamma', 6, 2, 0, 1),          -- L A
  (13, 'Delta', 8, 3, 1, 1),          -- validVar 3: none
  (14, 'Epsilon', 10, 0, 1, 0),       -- S A
  (15, 'Zeta', 11, 0, 1, 1),          -- size 11: none
  (16, 'Eta', 20, 0, 1, 1),           -- size 20: none
  (17, 'Theta', -3, 0, 0, 1),         -- L A
  (18, 'Title Missing', 2, 0, 1, 1),  -- none
  (19, 'title missing', 2, 0, 1, 1),  -- none
  (20, 'TITLE MISSING', 2, 0, 1, 1),  -- none
  (21, '', 2, 0, 1, 1),               -- none
  (22, NULL, 2, 0, 1, 1),             -- none
  (23, ' ', 2, 0, 0, 1),              -- L A
  (24, 'Kappa', 2, NULL, 1, 1),       -- validVar NULL: none
  (25, 'Lambda', NULL, 0, 1, 1),      -- size NULL: none
  (26, 'Mu', 2, 0, NULL, 1),          -- L A
  (27, 'Nu', 2, 0, 1, NULL),          -- S A
  (28, 'Xi', 2, 0, 1, 1),             -- in no model
  (29, 'Omicron', 2, 0, 1, 1),        -- model 2 only
  (30, 'Pi', 2, 0, 0, 1),             -- model -1 only
  (31, 'Rho', 0, 0, 0, 1),            -- L A
  (32, 'O''Brien pump', 2, 0, 0, 1),  -- L A
  (33, '50% load', 2, 0, 0, 1),       -- L A
  (34, CAST(X'54656D7020C2B043' AS TEXT), 2, 0, 0, 1),  -- 'Temp °C': L A
  (35, 'AxB', 2, 0, 0, 1),            -- L A
  (36, 'A_B', 2, 0, 0, 1),            -- L A
  (37, 'Twice', 2, 0, 0, 1),          -- L A, linked twice
  (38, 'Sigma', 2, 4, 1, 0);          -- validVar 4 (bit 0 clear): S A
INSERT INTO linkTable (varId, modelId)
  SELECT id, 1 FROM vars WHERE id BETWEEN 10 AND 27 OR id BETWEEN 31 AND 38;
INSERT INTO linkTable VALUES (37, 1), (29, 2), (30, -1), (10, 2);
)sql";

// Ids model 1's setable list must give, sorted as Found sorts them: the S rows of the insert
// comments; Mu (26) is left out because its setable is NULL.
const std::vector<VariableId> Setable1 = {10, 14, 27, 38};
// Twice (37) stands twice because linkTable links it to model 1 twice, so a list gives one entry
// per link row, not per variable.
const std::vector<VariableId> Loggable1 = {10, 12, 17, 23, 26, 31, 32, 33, 34, 35, 36, 37, 37};
// The union of the two lists above; 37 keeps both of its entries here too.
const std::vector<VariableId> Any1 = {10, 12, 14, 17, 23, 26, 27, 31, 32, 33, 34, 35, 36, 37, 37, 38};

class ModelQueriesTest : public ::testing::Test {
protected:
    // Opens one database for the whole suite. Every test in it, FilterTest included since it
    // inherits this, reads the same rows, so no test may change them.
    static void SetUpTestSuite() { opened = OpenRows(ListsSql).release(); }
    // Deletes what SetUpTestSuite released and clears the pointer, so the next suite that calls
    // SetUpTestSuite starts from null.
    static void TearDownTestSuite()
    {
        delete opened;
        opened = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite; outside them opened is null.
    const VarDatabase& db() const { return *opened->db; }
    static OpenedDatabase* opened;

    using Find = std::int32_t (VarDatabase::*)(std::vector<VariableId>&, ModelNumber, const char*, std::int32_t) const;
    using List = std::int32_t (VarDatabase::*)(std::vector<VariableId>&, ModelNumber, std::int32_t) const;

    // The ids of a Find operation, sorted; the count must equal their number.
    std::vector<VariableId> Found(Find find, ModelNumber model, const char* filter) const
    {
        // The -99 seed shows the call replaces the vector's contents: an id left over or appended
        // would break the size check or the comparison.
        std::vector<VariableId> ids{-99};
        const std::int32_t count = (db().*find)(ids, model, filter, MaxListedSizeCode);
        // A failure count of -1 is clamped to 0, so a failed query must also leave the vector
        // empty.
        EXPECT_EQ(static_cast<std::size_t>(std::max(count, 0)), ids.size());
        // Sorted so that tests compare sets with duplicates and do not rely on the order rows come
        // back in.
        return Sorted(ids);
    }
    // The same check as Found, for the list calls that take no filter.
    std::vector<VariableId> Listed(List list, ModelNumber model) const
    {
        std::vector<VariableId> ids{-99};
        const std::int32_t count = (db().*list)(ids, model, MaxListedSizeCode);
        EXPECT_EQ(static_cast<std::size_t>(std::max(count, 0)), ids.size());
        return Sorted(ids);
    }
};
OpenedDatabase* ModelQueriesTest::opened = nullptr;

}  // namespace

TEST_F(ModelQueriesTest, ListsFollowTheListingCondition)
{
    EXPECT_EQ(Listed(&VarDatabase::ListSetable, 1), Setable1);
    EXPECT_EQ(Listed(&VarDatabase::ListLoggable, 1), Loggable1);
    EXPECT_EQ(Listed(&VarDatabase::ListAny, 1), Any1);
    // Model 2 has links from 29 and 10 only; 10 also belongs to model 1.
    EXPECT_EQ(Listed(&VarDatabase::ListLoggable, 2), (std::vector<VariableId>{10, 29}));
}

TEST_F(ModelQueriesTest, EmptyFilterFindsWhatTheListGives)
{
    // An empty filter matches every listed variable, so each Find gives exactly its List.
    EXPECT_EQ(Found(&VarDatabase::FindSetable, 1, ""), Setable1);
    EXPECT_EQ(Found(&VarDatabase::FindLoggable, 1, ""), Loggable1);
    EXPECT_EQ(Found(&VarDatabase::FindAny, 1, ""), Any1);
}

TEST_F(ModelQueriesTest, SizeBoundIsTheCallersNumber)
{
    std::vector<VariableId> ids;
    // The bound is inclusive: at 2, the loggable rows of size -3, 0 and 2 count, with 37 twice,
    // which makes 12; Gamma (size 6) is out.
    EXPECT_EQ(db().ListLoggable(ids, 1, 2), 12);  // sizes -3, 0 and 2
    EXPECT_EQ(Sorted(ids), (std::vector<VariableId>{10, 17, 23, 26, 31, 32, 33, 34, 35, 36, 37, 37}));
    // At 20, sizes 6, 11 and 20 come in as well, so 12 + 3 = 15.
    EXPECT_EQ(db().ListLoggable(ids, 1, 20), 15);  // and 12 (size 6), 15 (size 11), 16 (size 20)
    // -4 is below the smallest size (-3), so nothing matches, and the 15 ids left from the last
    // call are cleared.
    EXPECT_EQ(db().ListLoggable(ids, 1, -4), 0);
    EXPECT_TRUE(ids.empty());
}

// One filter and the sorted ids it must find; name becomes the gtest name, so it must be unique
// and a valid identifier.
struct ListFilterCase {
    const char* name;
    const char* filter;
    std::vector<VariableId> loggable;  // FindLoggable for model 1
};

// The suite inherits ModelQueriesTest, so it shares the same opened database.
class FilterTest : public ModelQueriesTest, public ::testing::WithParamInterface<ListFilterCase> {};

TEST_P(FilterTest, FindLoggable)
{
    EXPECT_EQ(Found(&VarDatabase::FindLoggable, 1, GetParam().filter), GetParam().loggable);
}

// Titles are matched as contained text with % and _ as wildcards, and ASCII case is ignored. An id
// must equal the filter whole: "5" finds 33 by its title but not 35 by its id. The degree-sign
// filter is split into two literals, because a hex escape would otherwise take the following C as
// one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(ListFilterCase{"CaseOfAsciiLetters", "ALPHA", {10}}, ListFilterCase{"Contains", "et", {17}},
                      ListFilterCase{"IdAsText", "12", {12}}, ListFilterCase{"IdAndTitle", "5", {33}},
                      ListFilterCase{"PercentIsAWildcard", "%", Loggable1},
                      ListFilterCase{"PercentInside", "0%d", {33}},
                      ListFilterCase{"UnderscoreIsAWildcard", "A_B", {35, 36}},
                      ListFilterCase{"Apostrophe", "O'Brien", {32}},
                      ListFilterCase{"StoredDegreeSign", "\xC2\xB0" "C", {34}},
                      ListFilterCase{"TitleMissingNeverListed", "Title Missing", {}},
                      ListFilterCase{"Blank", " ", {23, 32, 33, 34}},
                      ListFilterCase{"NoMatch", "nothing like it", {}},
                      ListFilterCase{"SqlInjection", "' OR 1=1 --", {}}),
    [](const ::testing::TestParamInfo<ListFilterCase>& testCase) { return testCase.param.name; });

TEST_F(ModelQueriesTest, FindSetableAndFindAnyFilterToo)
{
    // "nu" finds Nu although the case differs; "14" finds Epsilon by its id.
    EXPECT_EQ(Found(&VarDatabase::FindSetable, 1, "nu"), (std::vector<VariableId>{27}));
    EXPECT_EQ(Found(&VarDatabase::FindSetable, 1, "14"), (std::vector<VariableId>{14}));
    EXPECT_EQ(Found(&VarDatabase::FindAny, 1, "SIGMA"), (std::vector<VariableId>{38}));
    // Find keeps the duplicate link rows just as the lists do.
    EXPECT_EQ(Found(&VarDatabase::FindAny, 1, "twice"), (std::vector<VariableId>{37, 37}));
    EXPECT_EQ(Found(&VarDatabase::FindAny, 1, nullptr), Any1);  // a null filter is the empty text
}

TEST_F(ModelQueriesTest, ModelMinusOne)
{
    // ListSetable reads vars alone: every setable listable variable, of any model or none.
    EXPECT_EQ(Listed(&VarDatabase::ListSetable, -1), (std::vector<VariableId>{10, 14, 27, 28, 29, 38}));
    // The others join: only variables tied to a model numbered -1.
    EXPECT_EQ(Listed(&VarDatabase::ListLoggable, -1), (std::vector<VariableId>{30}));
    EXPECT_EQ(Listed(&VarDatabase::ListAny, -1), (std::vector<VariableId>{30}));
    EXPECT_EQ(Found(&VarDatabase::FindLoggable, -1, ""), (std::vector<VariableId>{30}));
    // Unlike ListSetable, FindSetable joins linkTable; the only variable linked to -1 is Pi (30),
    // which is not setable, so the result is empty.
    EXPECT_EQ(Found(&VarDatabase::FindSetable, -1, ""), (std::vector<VariableId>{}));
}

TEST_F(ModelQueriesTest, ModelsWithoutVariables)
{
    // The seed shows that a count of 0 clears the vector.
    std::vector<VariableId> ids{1};
    EXPECT_EQ(db().ListLoggable(ids, 7, MaxListedSizeCode), 0);
    EXPECT_TRUE(ids.empty());
    // A model with no models row gives 0, not the failure value -1.
    EXPECT_EQ(db().FindAny(ids, 99, "", MaxListedSizeCode), 0);
    EXPECT_TRUE(ids.empty());
}

TEST_F(ModelQueriesTest, ModelIdsOrderedByLongName)
{
    std::vector<ModelNumber> ids{42};
    // Both rows for model 5 come back, ordered by name: A(2), B(1), C(3), Dup(5), Dup again(5),
    // Empty model(7).
    EXPECT_EQ(db().ModelIds(ids), 6);
    EXPECT_EQ(ids, (std::vector<ModelNumber>{2, 1, 3, 5, 5, 7}));
}

TEST_F(ModelQueriesTest, Models)
{
    // The smallest model number, not the model whose name sorts first (that would be 2).
    EXPECT_EQ(db().FirstModelId(), 1);
    EXPECT_TRUE(db().ModelExists(1));
    EXPECT_TRUE(db().ModelExists(7));
    // ModelExists is true only for a number that stands in exactly one row, and -1 has no row at
    // all.
    EXPECT_FALSE(db().ModelExists(5));  // stands twice
    EXPECT_FALSE(db().ModelExists(0));
    EXPECT_FALSE(db().ModelExists(-1));
    EXPECT_FALSE(db().ModelExists(99));
    EXPECT_EQ(db().ModelName(2), "A");
    // Where two rows share 5, "Dup" is the name that comes back.
    EXPECT_EQ(db().ModelName(5), "Dup");
    EXPECT_FALSE(db().ModelName(99).has_value());
    EXPECT_TRUE(db().IsInModel(10, 1));
    EXPECT_TRUE(db().IsInModel(10, 2));
    EXPECT_TRUE(db().IsInModel(37, 1));
    EXPECT_FALSE(db().IsInModel(29, 1));
    EXPECT_FALSE(db().IsInModel(28, 1));
    // A linkTable row alone is enough: -1 counts as a model here although ModelExists(-1) is
    // false.
    EXPECT_TRUE(db().IsInModel(30, -1));
}

TEST(ModelQueries, ModelIdsComeInTheOrderOfTheirLongNames)
{
    // Its own database, apart from the suite's shared one.
    auto opened = OpenRows("INSERT INTO models VALUES (1, 'B'), (2, 'A'), (3, 'C');");
    std::vector<ModelNumber> ids;
    EXPECT_EQ(opened->db->ModelIds(ids), 3);
    EXPECT_EQ(ids, (std::vector<ModelNumber>{2, 1, 3}));
}

TEST(ModelQueries, EmptyModelsTable)
{
    auto opened = OpenRows("INSERT INTO vars (id, title) VALUES (1, 'x');");
    // An empty models table gives -1, the same value as a missing first number or a failed query.
    EXPECT_EQ(opened->db->FirstModelId(), -1);
    std::vector<ModelNumber> ids{3};
    EXPECT_EQ(opened->db->ModelIds(ids), 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(opened->db->ModelExists(1));
}

TEST(ModelQueries, ModelNameThroughTheByteFilter)
{
    auto opened = OpenRows("INSERT INTO models VALUES (4, CAST(X'57C3A4726D65' AS TEXT));");  // Wärme
    // The C3 byte is missing from the returned name and every other byte is kept, as the expected
    // hex shows.
    EXPECT_EQ(opened->db->ModelName(4), Hex("57 A4 72 6D 65"));
}

TEST(ModelQueries, NullModelNumbers)
{
    auto opened = OpenRows("INSERT INTO models VALUES (NULL, 'A'), (4, 'B');");
    // NULL sorts first: the first model number is missing.
    EXPECT_EQ(opened->db->FirstModelId(), -1);
    std::vector<ModelNumber> ids;
    // Both rows are counted, the one with NULL too, although only 4 is written.
    EXPECT_EQ(opened->db->ModelIds(ids), 2);
    EXPECT_EQ(ids, (std::vector<ModelNumber>{4, -1}));  // the slot no integer reached holds -1
}

TEST(ModelQueries, FailedCountGivesMinusOne)
{
    // The tables the queries read do not exist, so every query fails.
    auto opened = OpenRows("CREATE TABLE other (x);", false);
    std::vector<VariableId> ids{1, 2};
    // Even on failure, the seeded ids are cleared.
    EXPECT_EQ(opened->db->FindLoggable(ids, 1, "", MaxListedSizeCode), -1);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(opened->db->ListSetable(ids, -1, MaxListedSizeCode), -1);
    std::vector<ModelNumber> models{1};
    EXPECT_EQ(opened->db->ModelIds(models), -1);
    EXPECT_TRUE(models.empty());
    // A failed query answers false here, the same as a variable outside the model.
    EXPECT_FALSE(opened->db->IsInModel(1, 1));
    EXPECT_EQ(opened->db->FirstModelId(), -1);
}
