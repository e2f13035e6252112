#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/action_queries.h"
#include "tests/support/fixture_db.h"
#include "tools/large_db.h"
#include "vardb/db_file_header.h"
#include "vardb/var_database.h"

namespace {

// What the available list offers for a model: the loggable variables and the writable ones.
std::set<VariableId> OfferedVariables(const VarDatabase& db, ModelNumber model)
{
    std::vector<VariableId> loggable, setable;
    db.ListLoggable(loggable, model, MaxListedSizeCode);
    db.FindSetable(setable, model, "", MaxListedSizeCode);
    std::set<VariableId> all(loggable.begin(), loggable.end());
    all.insert(setable.begin(), setable.end());
    return all;
}

TEST(DemoDatabase, CarriesItsVersion)
{
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(DEMO_DATABASE_FILE), 2617);
    VarDatabase db(DEMO_DATABASE_FILE);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), 2617);
}

TEST(DemoDatabase, EveryModelHasANameAndAUsefulList)
{
    VarDatabase db(DEMO_DATABASE_FILE);
    std::vector<ModelNumber> models;
    ASSERT_GE(db.ModelIds(models), 6);
    ASSERT_EQ(db.ModelIds(models), static_cast<std::int32_t>(models.size()));
    for (ModelNumber model : models) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(db.ModelExists(model));
        const auto name = db.ModelName(model);
        ASSERT_TRUE(name.has_value());
        EXPECT_GT(name->size(), 20u);
        const std::size_t offered = OfferedVariables(db, model).size();
        EXPECT_GE(offered, 150u);
        EXPECT_LE(offered, 600u);
    }
}

TEST(DemoDatabase, ModelsShareVariables)
{
    VarDatabase db(DEMO_DATABASE_FILE);
    std::vector<ModelNumber> models;
    ASSERT_GE(db.ModelIds(models), 2);
    const VariableId outdoor = db.VarIdByName("BT1");
    ASSERT_GT(outdoor, 0);
    for (ModelNumber model : models)
        EXPECT_TRUE(db.IsInModel(outdoor, model)) << model;
}

TEST(DemoDatabase, TextsComeBackAsTheProgramsShowThem)
{
    VarDatabase db(DEMO_DATABASE_FILE);
    // The degree sign is stored in UTF-8 and reaches the 8-bit window code as the single byte 0xB0.
    EXPECT_EQ(db.Unit(db.VarIdByName("BT1")), std::optional<std::string>("\xB0" "C"));
    // An index in the name picks one part of the shared title and information text.
    EXPECT_EQ(db.Title(db.VarIdByName("BT2[1]")), std::optional<std::string>("Supply temp. S2"));
    EXPECT_EQ(db.Info(db.VarIdByName("BT2[3]")), std::optional<std::string>("Supply temperature of climate system S4."));
    EXPECT_EQ(db.Divisor(db.VarIdByName("BT1")), 10);
}

TEST(DemoDatabase, ChoiceTitlesKeepTheirUtf8)
{
    VarDatabase db(DEMO_DATABASE_FILE);
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    ASSERT_GE(db.Choices(db.VarIdByName("HP-PRIO"), titles, values), 2);
    ASSERT_EQ(titles.size(), values.size());
    bool cooling = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(values[i - 1], values[i]);
        }
        cooling = cooling || (values[i] == 40 && titles[i] == "K\xC3\xBChlen");
    }
    EXPECT_TRUE(cooling);
}

TEST(LargeDatabase, HasFortyModelsAndOneOfSixThousandVariables)
{
    const std::string sql = LargeDatabaseSql();
    EXPECT_EQ(sql, LargeDatabaseSql()) << "the generator must give the same rows on every run";

    TempFolder folder;
    const std::string path = folder.File("large.zerladb");
    WritePackedDatabase(path, sql, 3001, false);
    VarDatabase db(path);
    ASSERT_TRUE(db.IsOpen());

    std::vector<ModelNumber> models;
    EXPECT_EQ(db.ModelIds(models), 40);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM vars", {}, 0), 15000);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(DISTINCT varId) FROM linkTable", {}, 0), 15000);

    const ModelNumber largest = LargestModelNumber();
    EXPECT_TRUE(db.ModelExists(largest));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM linkTable WHERE modelId = ?", {largest}, 0), 6000);
    EXPECT_LT(db.QueryInt("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM linkTable WHERE modelId <> ? GROUP BY modelId)",
                          {largest}, 0),
              6000);
    // Most of the model is offered; a filter finds a fair share of it.
    std::vector<VariableId> ids;
    EXPECT_GT(db.ListLoggable(ids, largest, MaxListedSizeCode), 3000);
    const std::int32_t found = db.FindLoggable(ids, largest, "temp", MaxListedSizeCode);
    EXPECT_GT(found, 100);
    EXPECT_LT(found, 3000);
}

// The heaviest actions of Varpick on a real database, a model switch and the export, each as one
// action: both stay far inside the budget of an action, and the check on opening, grown to the size
// limit, inside its own.
void ExpectRealActionsFarInsideTheBudgets(const std::string& path, ModelNumber model)
{
    const VarDatabase db(path);
    ASSERT_TRUE(db.IsOpen());
    const std::uint64_t imageBytes = ReadBytes(path).size() - 4;
    EXPECT_LT(static_cast<double>(db.CheckTicksUsed()) / static_cast<double>(imageBytes),
              0.5 * VarDatabase::CheckTickLimit(MaxImageBytes) / static_cast<double>(MaxImageBytes))
        << "a database of this kind as large as the limit would need more than half the check's budget";
    EXPECT_FALSE(ModelSwitchQueries(db, model).empty());
    EXPECT_LT(db.ActionTicksUsed(), VarDatabase::MaxActionTicks / 10);
    ExportQueries(db, model);
    EXPECT_LT(db.ActionTicksUsed(), VarDatabase::MaxActionTicks / 10);
}

TEST(DemoDatabase, ActionsStayFarInsideTheirBudgets)
{
    VarDatabase db(DEMO_DATABASE_FILE);
    ExpectRealActionsFarInsideTheBudgets(DEMO_DATABASE_FILE, db.FirstModelId());
}

TEST(LargeDatabase, ActionsStayFarInsideTheirBudgets)
{
    TempFolder folder;
    const std::string path = folder.File("large.zerladb");
    WritePackedDatabase(path, LargeDatabaseSql(), 3001, false);
    ExpectRealActionsFarInsideTheBudgets(path, LargestModelNumber());
}

}  // namespace
