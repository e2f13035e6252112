// Schemas that compute what the program reads count as damaged before SQLite's check computes
// anything; the schema objects of real databases, and those no read evaluates, are accepted.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/case_names.h"
#include "tests/support/hostile_images.h"
#include "tests/vardb/vardb_fixture.h"
#include "tools/db_pack.h"

namespace {

// One schema variant: image builds the unscrambled image only when the test runs, and refused says
// whether opening must treat it as damaged.
struct SchemaCase {
    const char* name;
    std::function<std::string()> image;
    bool refused;
};

// The valid base plus a table extra holding the row (1, 'a'), followed by sql; no read of the
// program touches extra, so objects on it show what is accepted.
std::string ExtraTable(const std::string& sql)
{
    return UnscrambledImage(ValidBaseSql() + "CREATE TABLE extra (x INTEGER, y TEXT); INSERT INTO extra VALUES (1, 'a');" +
                            sql);
}

// Refused cases make a value the program reads come from an expression; accepted ones put
// expressions only where no read evaluates them.
const SchemaCase SchemaCases[] = {
    // What the program reads, computed.
    {"generated column vars.title", &GeneratedTitle, true},
    {"generated column models.longName", &GeneratedLongName, true},
    {"stored generated column",
     [] {
         return WithSchemaText("choices", "CREATE TABLE choices (id INTEGER, value INTEGER, title TEXT AS (hex(id)) STORED)");
     },
     true},
    {"generated column of another table, which the check reads",
     [] {
         // Refused although the program reads no extra: the check reads this generated column for
         // the row (1, 'a'), and the refusal has to come before the check computes anything.
         return WithSchemaText("extra", "CREATE TABLE extra (x INTEGER, y TEXT AS (" + CostlyExpression("x") + ") NOT NULL)",
                               "CREATE TABLE extra (x INTEGER, y TEXT); INSERT INTO extra VALUES (1, 'a');");
     },
     true},
    {"expression default on vars", &CostlyDefaultOnVars, true},
    {"expression default on defaults",
     [] { return WithSchemaText("defaults", Replaced(TableText("defaults"), "min INTEGER", "min INTEGER DEFAULT (1 + 1)")); },
     true},
    {"view in place of vars", &CostlyViewAsVars, true},
    {"view in place of models", [] { return ViewInPlaceOf("models"); }, true},
    {"view in place of linkTable", [] { return ViewInPlaceOf("linkTable"); }, true},
    {"view in place of defaults", [] { return ViewInPlaceOf("defaults"); }, true},
    {"view in place of choices", [] { return ViewInPlaceOf("choices"); }, true},
    {"view named in other letter case",
     [] { return UnscrambledImage(ValidBaseSql() + "ALTER TABLE vars RENAME TO stored; CREATE VIEW VARS AS SELECT * FROM stored;"); },
     true},
    {"expression index on vars", &CostlyIndexOnVars, true},
    {"expression index on linkTable",
     [] {
         // Adding 0 to varId makes this an expression index, which is refused on a table the
         // program reads even though the expression is cheap.
         return WithSchemaText("linkTable_modelId", "CREATE INDEX linkTable_modelId ON linkTable (modelId, varId + 0)");
     },
     true},
    // Computed by nothing that reads: accepted.
    {"CHECK constraint failing for every row (never evaluated)", &CostlyCheckOnVars, false},
    {"literal defaults",
     [] {
         // Text, negative number and NULL defaults are all literals, so nothing is evaluated and
         // the image is accepted.
         return WithSchemaText("vars", Replaced(Replaced(Replaced(TableText("vars"), "unit TEXT", "unit TEXT DEFAULT 'kW'"),
                                                         "step INTEGER", "step INTEGER DEFAULT -1"),
                                                "desc TEXT", "desc TEXT DEFAULT NULL"));
     },
     false},
    {"plain index", [] { return UnscrambledImage(ValidBaseSql() + "CREATE INDEX vars_name ON vars (name, size);"); }, false},
    {"partial index (its condition is read only by writes)",
     [] {
         // The costly condition only decides which rows the index holds; reads never evaluate it.
         return WithSchemaText("vars_partial",
                               "CREATE INDEX vars_partial ON vars (name) WHERE " + CostlyExpression("id") + " > 0",
                               "CREATE INDEX vars_partial ON vars (name);");
     },
     false},
    {"trigger",
     [] {
         // The trigger's costly expression would run only when a row is inserted into vars, and no
         // read does that.
         return UnscrambledImage(ValidBaseSql() + "CREATE TABLE log (x); CREATE TRIGGER t AFTER INSERT ON vars BEGIN"
                                                  " INSERT INTO log VALUES (" + CostlyExpression("new.id") + "); END;");
     },
     false},
    {"extra table", [] { return ExtraTable(""); }, false},
    {"expression index on another table",
     [] {
         // The same kind of expression index that is refused on linkTable, here on extra, which no
         // read uses, so it is accepted.
         return WithSchemaText("extra_costly", "CREATE INDEX extra_costly ON extra (" + CostlyExpression("x") + ")",
                               "CREATE TABLE extra (x INTEGER, y TEXT); INSERT INTO extra VALUES (1, 'a');"
                               "CREATE INDEX extra_costly ON extra (x);");
     },
     false},
    {"view of another name", [] { return ExtraTable("CREATE VIEW extraView AS SELECT " + CostlyExpression("x") + " FROM extra;"); },
     false},
};

class ComputedSchemaTest : public ::testing::TestWithParam<SchemaCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ComputedSchemaTest, ::testing::ValuesIn(SchemaCases), CaseName());

TEST_P(ComputedSchemaTest, IsRefusedWholeOrAnswers)
{
    // PackImage adds the version prefix 3, so Version() is 3 whether or not the image is refused.
    auto opened = OpenFileBytes(PackImage(GetParam().image(), 3));
    const VarDatabase& db = *opened->db;
    // A refused image still gives an open handle; the damage shows only in the answers.
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), 3);
    if (GetParam().refused) {
        // Damaged: the empty database, on which every query gives its failure value.
        EXPECT_EQ(db.CheckTicksUsed(), 0u);  // refused before SQLite's check
        EXPECT_FALSE(db.Title(1).has_value());
        EXPECT_EQ(db.FirstModelId(), -1);
        EXPECT_FALSE(db.ModelName(1).has_value());
        std::vector<VariableId> ids;
        // -1, not 0, is a list's failure value.
        EXPECT_EQ(db.ListLoggable(ids, 1, MaxListedSizeCode), -1);
    } else {
        // An accepted image answers from the base data: the title of variable 1, the name of model
        // 2 and the divisor of variable 3.
        EXPECT_EQ(db.Title(1), "Temperature 1");
        EXPECT_EQ(db.ModelName(2), "Zerla Two");
        EXPECT_EQ(db.Divisor(3), 10);
        std::vector<VariableId> ids;
        // The 20 loggable variables of model 1 in the base data, listed with the largest size
        // code.
        EXPECT_EQ(db.ListLoggable(ids, 1, MaxListedSizeCode), 20);
    }
}

}  // namespace
