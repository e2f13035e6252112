// The version prefix and opening a database file in memory.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include <sqlite3.h>

#include "tests/support/case_names.h"
#include "tests/support/hostile_images.h"
#include "tests/support/non_regular_files.h"
#include "tests/vardb/vardb_fixture.h"
#include "vardb/db_file_header.h"

namespace {

const char* const SmallRows = R"sql(
INSERT INTO models VALUES (3, 'Zerla 3');
INSERT INTO vars (id, name, title, size, validVar, setable, loggable) VALUES (5, 'BT1', 'Outdoor temp.', 2, 0, 0, 1);
INSERT INTO linkTable VALUES (5, 3);
)sql";

// Every query on a database without tables gives its failure value.
void ExpectEmptyDatabase(const VarDatabase& db)
{
    EXPECT_EQ(db.FirstModelId(), -1);
    EXPECT_FALSE(db.ModelExists(3));
    EXPECT_FALSE(db.Title(5).has_value());
    EXPECT_EQ(db.Divisor(5), -1);
    std::vector<VariableId> ids{1, 2};
    EXPECT_EQ(db.ListLoggable(ids, 3, MaxListedSizeCode), -1);
    EXPECT_TRUE(ids.empty());
    std::vector<ModelNumber> models{9};
    EXPECT_EQ(db.ModelIds(models), -1);
    EXPECT_TRUE(models.empty());
}

}  // namespace

struct VersionCase {
    const char* name;
    const char* bytes;  // hex; nullptr: no file
    DatabaseVersion expected;
};

class ReadDatabaseVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ReadDatabaseVersionTest, ReadsTheFirstFourBytes)
{
    const VersionCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.File("vars.zerladb");
    if (c.bytes)
        WriteBytes(path, Hex(c.bytes));
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDatabaseVersionTest,
    ::testing::Values(VersionCase{"Missing", nullptr, -1}, VersionCase{"Empty", "", -1},
                      VersionCase{"OneByte", "2A", -1}, VersionCase{"TwoBytes", "2A 00", -1},
                      VersionCase{"ThreeBytes", "2A 00 00", -1}, VersionCase{"ExactlyFour", "2A 00 00 00", 42},
                      VersionCase{"AllOnes", "FF FF FF FF", -1}, VersionCase{"LittleEndian", "01 02 03 04", 0x04030201},
                      VersionCase{"Smallest", "00 00 00 80", INT_MIN},
                      VersionCase{"WithImage", "39 0A 00 00 53 51 4C", 2617}),
    [](const ::testing::TestParamInfo<VersionCase>& testCase) { return testCase.param.name; });

TEST(ReadDatabaseVersion, FolderIsNotAFile)
{
    TempFolder folder;
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(folder.Path()), -1);
}

TEST(OpenDatabase, ValidFileAnswersFromMemory)
{
    testing::internal::CaptureStdout();
    auto opened = OpenRows(SmallRows, true, 2617);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const VarDatabase& db = *opened->db;
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), 2617);
    EXPECT_EQ(db.Title(5), "Outdoor temp.");
    EXPECT_EQ(db.FirstModelId(), 3);
    EXPECT_EQ(db.ModelName(3), "Zerla 3");
}

TEST(OpenDatabase, NegativeVersionIsKept)
{
    auto opened = OpenRows(SmallRows, true, -5);
    EXPECT_EQ(opened->db->Version(), -5);
    EXPECT_EQ(opened->db->Title(5), "Outdoor temp.");
}

TEST(OpenDatabase, FourByteFileIsAnEmptyDatabaseWithAVersion)
{
    testing::internal::CaptureStdout();
    auto opened = OpenFileBytes(Hex("2A 00 00 00"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(opened->db->IsOpen());
    EXPECT_EQ(opened->db->Version(), 42);
    ExpectEmptyDatabase(*opened->db);
}

TEST(OpenDatabase, ShortFilesAreEmptyDatabasesWithoutAVersion)
{
    for (const char* bytes : {"", "01", "01 02", "01 02 03"}) {
        testing::internal::CaptureStdout();
        auto opened = OpenFileBytes(Hex(bytes));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << bytes;
        EXPECT_TRUE(opened->db->IsOpen()) << bytes;
        EXPECT_EQ(opened->db->Version(), -1) << bytes;
        ExpectEmptyDatabase(*opened->db);
    }
}

TEST(OpenDatabase, MissingFileSaysSoOnStandardOutput)
{
    TempFolder folder;
    const std::string path = folder.File("nothing.zerladb");
    testing::internal::CaptureStdout();
    VarDatabase db(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannot open file " + path + "\n");
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), -1);
    ExpectEmptyDatabase(db);
}

TEST(OpenDatabase, FileChangesAfterOpeningChangeNothing)
{
    auto opened = OpenRows(SmallRows, true, 100);
    const VarDatabase& db = *opened->db;
    // Replaced by another database with another version: the handle keeps its image and version,
    // while ReadDatabaseVersion reports the file on disk.
    WritePackedDatabase(opened->path, "INSERT INTO models VALUES (4, 'Other');", 200);
    EXPECT_EQ(db.Version(), 100);
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(opened->path), 200);
    EXPECT_EQ(db.Title(5), "Outdoor temp.");
    EXPECT_TRUE(db.ModelExists(3));
    EXPECT_FALSE(db.ModelExists(4));
    // Deleted: still the same answers.
    std::filesystem::remove(opened->path);
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(opened->path), -1);
    EXPECT_EQ(db.Version(), 100);
    EXPECT_EQ(db.Title(5), "Outdoor temp.");
    std::vector<VariableId> ids;
    EXPECT_EQ(db.ListLoggable(ids, 3, MaxListedSizeCode), 1);
    EXPECT_EQ(ids, std::vector<VariableId>{5});
}

TEST(OpenDatabase, IsReadOnly)
{
    auto opened = OpenRows(SmallRows);
    const VarDatabase& db = *opened->db;
    // A statement that would write fails like any failed query, and the image stays as it was.
    EXPECT_EQ(db.QueryInt("DELETE FROM vars RETURNING id", {}, 0), -1);
    EXPECT_EQ(db.QueryInt("INSERT INTO models VALUES (9, 'x') RETURNING modelId", {}, 0), -1);
    EXPECT_FALSE(db.ModelExists(9));
    EXPECT_EQ(db.Title(5), "Outdoor temp.");
    // Nothing reaches another file either.
    EXPECT_EQ(db.QueryInt("ATTACH 'x.db' AS x", {}, 0), -1);
}

TEST(OpenDatabase, TwoHandlesAtOnce)
{
    auto first = OpenRows(SmallRows, true, 1);
    auto second = OpenRows("INSERT INTO models VALUES (8, 'Eight');", true, 2);
    EXPECT_EQ(first->db->FirstModelId(), 3);
    EXPECT_EQ(second->db->FirstModelId(), 8);
    first.reset();
    EXPECT_EQ(second->db->ModelName(8), "Eight");
}

// --- files that are no database this program reads ---------------------------------------------------

class NonRegularDatabaseFileTest : public testing::TestWithParam<NonRegularFileKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularDatabaseFileTest, testing::ValuesIn(NonRegularFileKinds()), CaseName());

// A FIFO, folder or link to a device named like the database is read as a missing file, without waiting.
TEST_P(NonRegularDatabaseFileTest, IsAMissingFile)
{
    TempFolder folder;
    const std::string path = folder.File("vars.zerladb");
    GetParam().make(path);
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(path), -1);
    EXPECT_FALSE(ReadDatabaseFile(path));
    testing::internal::CaptureStdout();
    VarDatabase db(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannot open file " + path + "\n");
    EXPECT_TRUE(db.IsOpen());
    ExpectEmptyDatabase(db);
}

TEST(OpenDatabase, DevicesAndPipesAreMissingFiles)
{
    const DeviceNames devices;
    for (const std::string& device : devices.Paths()) {
        EXPECT_EQ(VarDatabase::ReadDatabaseVersion(device), -1) << device;
        testing::internal::CaptureStdout();
        VarDatabase db(device);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(db.IsOpen()) << device;
        EXPECT_EQ(db.FirstModelId(), -1) << device;
    }
}

// A file over the size limit (sparse: it takes no room on disk) is refused before its image is read:
// the handle is not open, and nothing of the image is held.
TEST(OpenDatabase, FileOverTheSizeLimitIsRefusedUnread)
{
    TempFolder folder;
    const std::string path = folder.File("vars.zerladb");
    WriteSparseFile(path, VersionPrefixLength + MaxImageBytes + 1);
    const sqlite3_int64 limitBefore = sqlite3_hard_heap_limit64(-1);
    {
        testing::internal::CaptureStdout();
        VarDatabase db(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(sqlite3_hard_heap_limit64(-1), HeapShare::HeapFloor) << "no room was made for the image";
        EXPECT_FALSE(db.ModelName(1).has_value());
    }
    EXPECT_EQ(sqlite3_hard_heap_limit64(-1), limitBefore);
    EXPECT_FALSE(ReadDatabaseFile(path)) << "refused before it is read";
    EXPECT_EQ(VarDatabase::ReadDatabaseVersion(path), 0) << "the version prefix is still there to read";
}

// The largest image the programs read, made of the base database and blobs: it opens and answers,
// and starter reads it whole and takes it.
TEST(OpenDatabase, ValidDatabaseAtTheSizeLimitOpens)
{
    TempFolder folder;
    const std::string path = folder.File("vars.zerladb");
    ASSERT_TRUE(WriteValidDatabaseOfImageSize(path, MaxImageBytes, 31));
    {
        const std::optional<DatabaseFileBytes> bytes = ReadDatabaseFile(path);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size, VersionPrefixLength + MaxImageBytes);
        DatabaseVersion version = 0;
        EXPECT_TRUE(ProbeDatabaseBytes(*bytes, version));
        EXPECT_EQ(version, 31);
    }
    VarDatabase db(path);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), 31);
    EXPECT_EQ(db.ModelName(1), "Zerla One");
    EXPECT_EQ(db.Title(1), "Temperature 1");
    EXPECT_LE(db.CheckTicksUsed(), VarDatabase::CheckTickLimit(MaxImageBytes));
}

// The denser the rows, the more the check on opening works per byte. Rows as small as a database of
// this program has (links of variables to models, choices, both with their indexes), as many as to
// reach the size limit, would still need no more than half the check's budget at that size.
TEST(OpenDatabase, DenseRowsAtTheSizeLimitWouldPassTheCheck)
{
    auto opened = OpenRows("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000)"
                           " INSERT INTO linkTable SELECT i, i % 40 FROM n;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"
                           " INSERT INTO choices SELECT i / 8, i % 8, '' FROM n;"
                           "INSERT INTO models VALUES (1, 'M');");
    ASSERT_TRUE(opened->db->IsOpen());
    ASSERT_EQ(opened->db->ModelName(1), "M") << "the image passed its check";
    const auto imageBytes = static_cast<double>(ReadBytes(opened->path).size() - VersionPrefixLength);
    const double ticksAtTheLimit = opened->db->CheckTicksUsed() / imageBytes * static_cast<double>(MaxImageBytes);
    EXPECT_GT(opened->db->CheckTicksUsed(), 0u);
    EXPECT_LT(ticksAtTheLimit, 0.5 * VarDatabase::CheckTickLimit(MaxImageBytes));
}
