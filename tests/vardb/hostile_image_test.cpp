// Opening a downloaded file that may be damaged or hostile: every image opens, and every query
// gives its failure value or a sane answer; nothing crashes (the sanitizer build runs these too).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

#include "tests/support/hostile_images.h"
#include "tests/vardb/vardb_fixture.h"
#include "tools/db_pack.h"

namespace {

// A database of several pages: long texts, choices, defaults, two models.
std::string ValidSql()
{
    std::string sql = SchemaSql();
    sql += "INSERT INTO models VALUES (1, 'Zerla One'), (2, 'Zerla Two');\n";
    for (int id = 1; id <= 300; ++id) {
        const std::string n = std::to_string(id);
        sql += "INSERT INTO vars VALUES (" + n + ", 'BT" + n + "[1]', 'Temp " + n + "|part " + n +
               "', 'info', 'desc', 'kWh', 1, 10, 0, 1000, 5, " + std::to_string(id % 9) + ", 0, " +
               std::to_string(id % 2) + ", 1);\n";
        sql += "INSERT INTO linkTable VALUES (" + n + ", " + std::to_string(1 + id % 2) + ");\n";
        sql += "INSERT INTO choices VALUES (" + n + ", 0, 'Off'), (" + n + ", 1, 'On');\n";
    }
    sql += "INSERT INTO defaults VALUES (20, 'x', 1, 2, 3, 4, 5);\n";
    return sql;
}

// Runs every variable, model and list query once. Lists must agree with their counts.
void RunEveryQuery(const VarDatabase& db)
{
    for (VariableId id : {-1, 0, 1, 2, 150, 300, 301}) {
        (void)db.Title(id);
        (void)db.Info(id);
        (void)db.Unit(id);
        (void)db.Desc(id);
        (void)db.VarName(id);
        (void)db.VarText("title", id);
        (void)db.Step(id);
        (void)db.Divisor(id);
        (void)db.MaxValue(id);
        (void)db.MinValue(id);
        (void)db.DefValue(id);
        (void)db.VarSizeCode(id);
        (void)db.VarInt("size", id);
        (void)db.IsSetable(id);
        (void)db.IsLoggable(id);
        (void)db.HasValidRange(id);
        (void)db.MatchesFilter(id, "Temp");
        std::vector<std::string> titles;
        std::vector<std::int32_t> values;
        const std::int32_t choices = db.Choices(id, titles, values);
        if (choices > 0) {
            EXPECT_EQ(titles.size(), static_cast<std::size_t>(choices));
            EXPECT_EQ(values.size(), static_cast<std::size_t>(choices));
        }
        (void)db.IsInModel(id, 1);
    }
    (void)db.TitleByName("BT1[1]");
    (void)db.InfoByName("BT1[1]");
    (void)db.DescByName("BT1[1]");
    (void)db.VarIdByName("BT1[1]");
    (void)db.DefaultStep(20, "x");
    (void)db.DefaultMin(20, "x");
    (void)db.FirstModelId();
    std::vector<ModelNumber> models;
    const std::int32_t modelCount = db.ModelIds(models);
    EXPECT_EQ(models.size(), static_cast<std::size_t>(std::max(modelCount, 0)));
    (void)db.ModelExists(1);
    (void)db.ModelName(1);
    for (ModelNumber model : {-1, 1, 2}) {
        std::vector<VariableId> ids;
        const std::function<std::int32_t()> lists[] = {
            [&] { return db.FindSetable(ids, model, "Temp", MaxListedSizeCode); },
            [&] { return db.ListSetable(ids, model, MaxListedSizeCode); },
            [&] { return db.FindLoggable(ids, model, "", MaxListedSizeCode); },
            [&] { return db.ListLoggable(ids, model, MaxListedSizeCode); },
            [&] { return db.FindAny(ids, model, "1", MaxListedSizeCode); },
            [&] { return db.ListAny(ids, model, MaxListedSizeCode); },
        };
        for (const auto& list : lists) {
            const std::int32_t count = list();
            EXPECT_EQ(ids.size(), static_cast<std::size_t>(std::max(count, 0)));
        }
    }
}

// Every query gives its failure value.
void ExpectNothingAnswers(const VarDatabase& db)
{
    EXPECT_FALSE(db.Title(1).has_value());
    EXPECT_FALSE(db.Unit(1).has_value());
    EXPECT_EQ(db.Divisor(1), -1);
    EXPECT_EQ(db.VarSizeCode(1), -1);
    EXPECT_FALSE(db.IsLoggable(1));
    EXPECT_FALSE(db.HasValidRange(1));
    EXPECT_EQ(db.FirstModelId(), -1);
    EXPECT_FALSE(db.ModelName(1).has_value());
    std::vector<VariableId> ids;
    EXPECT_EQ(db.ListLoggable(ids, 1, MaxListedSizeCode), -1);
    EXPECT_EQ(db.ListSetable(ids, -1, MaxListedSizeCode), -1);
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    EXPECT_EQ(db.Choices(1, titles, values), -1);
    EXPECT_EQ(db.DefaultStep(20, "x"), -1);
}

std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

enum class Expect { Nothing, Sane };

struct HostileCase {
    const char* name;
    std::function<std::string()> image;  // the unscrambled image; packed with a version prefix
    Expect expect;
    std::function<void(const VarDatabase&)> check;  // further checks, may be empty
};

class HostileImageTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileImageTest, OpensAndAnswersWithoutCrashing)
{
    const HostileCase& c = GetParam();
    auto opened = OpenFileBytes(PackImage(c.image(), 77));
    const VarDatabase& db = *opened->db;
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), 77);
    RunEveryQuery(db);
    if (c.expect == Expect::Nothing)
        ExpectNothingAnswers(db);
    if (c.check)
        c.check(db);
}

const HostileCase HostileCases[] = {
    {"RandomBytes", [] { return RandomBytes(8192, 1); }, Expect::Nothing, nullptr},
    {"RandomBytesBehindTheHeader",
     [] {
         std::string image = ImageFromSql(ValidSql());
         const std::string noise = RandomBytes(image.size() - 100, 2);
         image.replace(100, noise.size(), noise);
         return image;
     },
     Expect::Sane, nullptr},
    {"AllZeroBytes", [] { return std::string(16384, '\0'); }, Expect::Nothing, nullptr},
    {"HeaderOnly", [] { return ImageFromSql(ValidSql()).substr(0, 100); }, Expect::Sane, nullptr},
    {"TruncatedToHalf",
     [] {
         const std::string image = ImageFromSql(ValidSql());
         return image.substr(0, image.size() / 2);
     },
     Expect::Sane, nullptr},
    {"TruncatedInsideAPage",
     [] {
         const std::string image = ImageFromSql(ValidSql());
         return image.substr(0, image.size() - 1000);
     },
     Expect::Sane, nullptr},
    {"WalHeader",
     [] {
         std::string image = ImageFromSql(ValidSql());
         image[18] = 2;  // file format write version: WAL
         image[19] = 2;  // read version: WAL
         return image;
     },
     Expect::Nothing, nullptr},
    {"HugePageSizeAndPageCount",
     [] {
         std::string image = ImageFromSql(ValidSql());
         image[16] = 0;  // page size 65536
         image[17] = 1;
         image[28] = '\x7F';  // database size in pages: far beyond the image
         return image;
     },
     Expect::Sane, nullptr},
    {"VarsIsAView",
     [] {
         return ImageFromSql(
             "CREATE TABLE realVars (id INTEGER PRIMARY KEY, name, title, info, desc, unit, step, div, min, max, def,"
             " size, validVar, setable, loggable);"
             "INSERT INTO realVars VALUES (1, 'n', 'Temp', 'i', 'd', 'u', 1, 1, 0, 9, 1, 2, 0, 1, 1);"
             "CREATE VIEW vars AS SELECT * FROM realVars;"
             "CREATE TABLE models (modelId INTEGER, longName TEXT); INSERT INTO models VALUES (1, 'M');"
             "CREATE TABLE linkTable (varId INTEGER, modelId INTEGER); INSERT INTO linkTable VALUES (1, 1);"
             "CREATE TABLE defaults (type, name, step, div, def, max, min);"
             "CREATE TABLE choices (id, value, title); INSERT INTO choices VALUES (1, 0, 'Off');");
     },
     // A view in place of a table the program reads: the whole image is refused.
     Expect::Nothing, nullptr},
    {"ModelsIsAViewOverAFunction",
     [] {
         return ImageFromSql(SchemaSql() +
                             "DROP TABLE models; CREATE VIEW models AS SELECT 1 AS modelId, hex(randomblob(1000))"
                             " AS longName;");
     },
     Expect::Nothing, nullptr},
    {"TriggersInTheSchema",
     [] {
         return ImageFromSql(ValidSql() +
                             "CREATE TABLE log (x);"
                             "CREATE TRIGGER t1 AFTER INSERT ON vars BEGIN INSERT INTO log VALUES (1); END;"
                             "CREATE TRIGGER t2 BEFORE DELETE ON models BEGIN SELECT RAISE(ABORT, 'no'); END;");
     },
     Expect::Sane,
     [](const VarDatabase& db) {
         // Reads never fire a trigger; the data answers as usual.
         EXPECT_EQ(db.Title(1), "part 1");
         EXPECT_EQ(db.ModelName(2), "Zerla Two");
     }},
    {"OversizedText",
     [] {
         return ImageFromSql(SchemaSql() +
                             "INSERT INTO vars (id, name, title, unit, size, validVar, setable, loggable) VALUES"
                             " (1, 'big', 'Big', hex(zeroblob(1100000)), 2, 0, 1, 1),"
                             " (2, 'small', 'Small', 'kW', 2, 0, 1, 1);"
                             "INSERT INTO choices VALUES (2, 0, hex(zeroblob(400000))), (2, 1, 'One');");
     },
     Expect::Sane,
     [](const VarDatabase& db) {
         // A text over the 1 MB length limit fails to be read; everything else answers.
         EXPECT_FALSE(db.Unit(1).has_value());
         EXPECT_EQ(db.Title(1), "Big");
         EXPECT_EQ(db.Unit(2), "kW");
         std::vector<std::string> titles;
         std::vector<std::int32_t> values;
         EXPECT_EQ(db.Choices(2, titles, values), 2);
         ASSERT_EQ(titles.size(), 2u);
         EXPECT_EQ(titles[0].size(), VarDatabase::MaxShownTextBytes);  // shown texts are cut
         EXPECT_EQ(titles[1], "One");
     }},
    {"VarsIsAVirtualTable", &VirtualTableVars, Expect::Nothing, nullptr},
    {"VirtualTableBehindComments",
     [] {
         // Any virtual table in the schema, however its text is spelt, refuses the whole image.
         return ImageFromSql(ValidSql() +
                             "PRAGMA writable_schema = ON;"
                             "INSERT INTO sqlite_schema VALUES ('table', 'extra', 'extra', 0,"
                             " 'cReAtE/* x */\n-- y\n\tVIRTUAL TABLE extra USING rtree(id, a, b)');");
     },
     Expect::Nothing, nullptr},
    {"ForeignDatabase",
     [] { return ImageFromSql("CREATE TABLE vars (x); CREATE TABLE something (y); INSERT INTO vars VALUES (1);"); },
     Expect::Nothing, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileImageTest, ::testing::ValuesIn(HostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& testCase) { return testCase.param.name; });

TEST(HostileImage, RandomByteFlipsNeverCrash)
{
    const std::string valid = ImageFromSql(ValidSql());
    std::mt19937 random(20261214);
    for (int round = 0; round < 150; ++round) {
        std::string image = valid;
        const int flips = 1 + static_cast<int>(random() % 20);
        for (int i = 0; i < flips; ++i)
            image[random() % image.size()] ^= static_cast<char>(1 + random() % 255);
        auto opened = OpenFileBytes(PackImage(image, round));
        ASSERT_TRUE(opened->db->IsOpen());
        RunEveryQuery(*opened->db);
    }
}

TEST(HostileImage, RunawayJoinIsCutShort)
{
    // vars without a key, every row with the same id, joined with as many linkTable rows: 36 million
    // joined rows. The work budget of a query stops it and it fails like any failed query.
    const std::string sql =
        "CREATE TABLE vars (id, name, title, info, desc, unit, step, div, min, max, def, size, validVar, setable,"
        " loggable);"
        "CREATE TABLE linkTable (varId, modelId);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
        " INSERT INTO vars SELECT 1, 'n', 'Title', '', '', '', 1, 1, 0, 1, 0, 2, 0, 1, 1 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
        " INSERT INTO linkTable SELECT 1, 1 FROM n;";
    auto opened = OpenFileBytes(PackImage(ImageFromSql(sql), 1));
    std::vector<VariableId> ids;
    EXPECT_EQ(opened->db->ListLoggable(ids, 1, MaxListedSizeCode), -1);
    EXPECT_TRUE(ids.empty());
    // The connection stays usable.
    EXPECT_EQ(opened->db->VarSizeCode(1), 2);
}

TEST(HostileImage, VirtualTablesOfRealModulesAreRefused)
{
    // The modules this SQLite has (the Linux build has both, the Windows build neither): a real table
    // of each as vars, whose module makes statements of its own on the connection.
    const struct {
        const char* option;
        const char* create;
    } modules[] = {
        {"ENABLE_FTS5", "CREATE VIRTUAL TABLE vars USING fts5(id, name, title, info, desc, unit, step, div, min, max,"
                        " def, size, validVar, setable, loggable);"},
        {"ENABLE_RTREE", "CREATE VIRTUAL TABLE vars USING rtree(id, size, validVar);"},
    };
    for (const auto& module : modules) {
        if (!sqlite3_compileoption_used(module.option))
            continue;
        SCOPED_TRACE(module.option);
        auto opened = OpenFileBytes(PackImage(
            ImageFromSql(std::string(module.create) + "INSERT INTO vars (id, size, validVar) VALUES (1, 0, 2);"
                         "CREATE TABLE models (modelId INTEGER, longName TEXT); INSERT INTO models VALUES (1, 'M');"),
            3));
        ASSERT_TRUE(opened->db->IsOpen());
        ExpectNothingAnswers(*opened->db);
        opened.reset();  // closing must not free the module's statements twice
    }
}

TEST(HostileImage, ClosingLeavesAModulesStatementsToTheModule)
{
    // A table of a module in the temporary schema, used once: its module holds statements of its own
    // on the connection until the connection closes it.
    auto opened = OpenRows("INSERT INTO models VALUES (1, 'M');");
    const VarDatabase& db = *opened->db;
    if (sqlite3_compileoption_used("ENABLE_RTREE")) {
        EXPECT_EQ(db.QueryInt("CREATE VIRTUAL TABLE temp.boxes USING rtree(id, a, b)", {}, 0), -1);
        EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM temp.boxes", {}, 0), 0);
    }
    EXPECT_EQ(db.ModelName(1), "M");
    opened.reset();  // a crash here, or a report of the sanitizers, is the fault
}

}  // namespace
