// Hand-made hostile images (tests/support/hostile_images.h): opening and every user action's queries
// end in bounded time, and nothing is written to the temporary folder. The bound is generous: it
// tells a runaway (minutes to hours before these were bounded) from a slow run, not a speed goal.
#include <gtest/gtest.h>
#include <sqlite3.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/support/action_queries.h"
#include "tests/support/hostile_images.h"
#include "tests/vardb/vardb_fixture.h"
#include "tools/db_pack.h"

namespace {

constexpr auto RunawayBound = std::chrono::seconds(60);

// Runs action and fails the test when it takes longer than RunawayBound.
void WithinBound(const char* what, const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, RunawayBound) << what << " took "
                                  << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

// The temporary folder SQLite would use for spilled sorts and temporary tables, pointed at an empty
// folder for the life of the object. SQLite removes a temporary file right after creating it, so
// the folder is watched for any file created in it, not looked into.
class WatchedTempFolder {
public:
#ifdef _WIN32
    WatchedTempFolder()
        : watch(FindFirstChangeNotificationW(std::filesystem::u8path(folder.Path()).wstring().c_str(), FALSE,
                                             FILE_NOTIFY_CHANGE_FILE_NAME))
    {
        EXPECT_NE(watch, INVALID_HANDLE_VALUE);
#else
    WatchedTempFolder() : watch(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(watch, 0);
        EXPECT_GE(inotify_add_watch(watch, folder.Path().c_str(), IN_CREATE), 0);
#endif
        previous = sqlite3_temp_directory;
        sqlite3_temp_directory = sqlite3_mprintf("%s", folder.Path().c_str());
    }
    ~WatchedTempFolder()
    {
        sqlite3_free(sqlite3_temp_directory);
        sqlite3_temp_directory = previous;
#ifdef _WIN32
        FindCloseChangeNotification(watch);
#else
        close(watch);
#endif
    }
    WatchedTempFolder(const WatchedTempFolder&) = delete;
    WatchedTempFolder& operator=(const WatchedTempFolder&) = delete;

    // True while no file has been created in the folder.
    bool NothingCreated() const
    {
#ifdef _WIN32
        // The notification is signalled once a file name changed in the folder.
        return WaitForSingleObject(watch, 0) == WAIT_TIMEOUT && std::filesystem::is_empty(folder.Path());
#else
        alignas(inotify_event) char events[4096];
        return read(watch, events, sizeof events) < 0 && errno == EAGAIN && std::filesystem::is_empty(folder.Path());
#endif
    }

private:
    TempFolder folder;
#ifdef _WIN32
    HANDLE watch;
#else
    int watch;
#endif
    char* previous = nullptr;
};

// Each action stays within its budget.
void ExpectWithinTheActionBudget(const VarDatabase& db)
{
    EXPECT_LE(db.ActionTicksUsed(), VarDatabase::MaxActionTicks + 1);
}

class HostileBoundsTest : public ::testing::TestWithParam<HostileImage> {};

TEST_P(HostileBoundsTest, EveryActionEndsAndNothingIsWrittenToTheTempFolder)
{
    const HostileImage& hostile = GetParam();
    const std::string file = PackImage(hostile.make(), 5);
    ASSERT_GT(file.size(), 4u);
    WatchedTempFolder temp;
    std::unique_ptr<OpenedDatabase> opened;
    WithinBound("open", [&] { opened = OpenFileBytes(file); });
    const VarDatabase& db = *opened->db;
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Version(), 5);

    std::vector<ModelNumber> models;
    WithinBound("Models menu", [&] { models = ModelsMenuQueries(db); });
    ExpectWithinTheActionBudget(db);
    std::vector<VariableId> listed;
    WithinBound("model switch", [&] { listed = ModelSwitchQueries(db, 1); });
    ExpectWithinTheActionBudget(db);
    WithinBound("CSV export", [&] { ExportQueries(db, 1); });
    ExpectWithinTheActionBudget(db);
    EXPECT_TRUE(temp.NothingCreated());

    if (hostile.kind == HostileKind::Damaged) {
        // The damaged case: the handle is made and every query gives its failure value.
        EXPECT_TRUE(models.empty());
        EXPECT_TRUE(listed.empty());
        EXPECT_EQ(db.FirstModelId(), -1);
        EXPECT_FALSE(db.ModelName(1).has_value());
        EXPECT_FALSE(db.Title(1).has_value());
    } else {
        // A valid database answers, however extreme.
        EXPECT_FALSE(models.empty());
        EXPECT_FALSE(listed.empty());
        EXPECT_EQ(db.ModelName(1), "Zerla One");
        EXPECT_EQ(db.Title(1), "Temperature 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Images, HostileBoundsTest, ::testing::ValuesIn(HostileImages()),
                         [](const ::testing::TestParamInfo<HostileImage>& testCase) { return testCase.param.name; });

TEST(HostileBounds, AnActionStopsAtItsBudgetAndTheNextStartsAfresh)
{
    // 40,000 variables whose every lookup reads the whole table: the titles of a model switch would
    // take minutes together, though each takes a millisecond.
    auto opened = OpenFileBytes(PackImage(UnindexedIds(40000), 1));
    const VarDatabase& db = *opened->db;
    std::vector<VariableId> ids;
    std::size_t titled = 0;
    {
        const VarDatabase::Action action(db);
        ASSERT_EQ(db.FindLoggable(ids, 1, "", MaxListedSizeCode), 40020);
        for (VariableId id : ids)
            titled += db.Title(id).has_value() ? 1 : 0;
        EXPECT_TRUE(action.Spent());
        // Once spent, every query of the action fails at once, a cheap one too.
        EXPECT_FALSE(db.ModelName(1).has_value());
    }
    EXPECT_GT(titled, 0u);
    EXPECT_LT(titled, ids.size());
    EXPECT_LE(db.ActionTicksUsed(), VarDatabase::MaxActionTicks + 1);
    // Outside an action each query has its own limit; a new action has the whole budget.
    EXPECT_EQ(db.ModelName(1), "Zerla One");
    const VarDatabase::Action next(db);
    EXPECT_EQ(db.Title(40999), "Variable 40999");
    EXPECT_FALSE(next.Spent());
}

TEST(HostileBounds, ActionsNestAndShareOneBudget)
{
    auto opened = OpenFileBytes(PackImage(UnindexedIds(40000), 1));
    const VarDatabase& db = *opened->db;
    const VarDatabase::Action outer(db);
    for (VariableId id = 1000; !outer.Spent(); ++id) {
        const VarDatabase::Action inner(db);  // starts no budget of its own
        (void)db.Title(id);
        ASSERT_LT(id, 40999) << "the outer budget was never spent";
    }
    EXPECT_FALSE(db.Title(1).has_value());
}

TEST(HostileBounds, TheClockStopsStepsThatAreFewButSlow)
{
    // An endless count whose every row computes an expression over 200,000 bytes: a work tick takes
    // about a hundredth of a second, so the ticks alone would stop it after some twenty minutes.
    const char* const endless =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
        " SELECT COUNT(*) FROM n WHERE instr(replace(hex(zeroblob(100000 + i % 2)), '0', 'a'), 'b') > 0";
    auto opened = OpenFileBytes(PackImage(UnscrambledImage(ValidBaseSql()), 1));
    const VarDatabase& db = *opened->db;
    {
        const VarDatabase::Action action(db);
        EXPECT_EQ(db.QueryInt(endless, {}, 0), -1);  // failed, as a query the work limit stops
        EXPECT_TRUE(action.Spent());
        EXPECT_LT(db.ActionTicksUsed(), VarDatabase::MaxActionTicks / 10);  // the clock stopped it, not the ticks
        EXPECT_FALSE(db.ModelName(1).has_value());  // the action's time is spent: the next query fails at once
    }
    // A new action has its whole time again; a query outside an action has the time of one.
    {
        const VarDatabase::Action next(db);
        EXPECT_EQ(db.ModelName(1), "Zerla One");
        EXPECT_FALSE(next.Spent());
    }
    EXPECT_EQ(db.QueryInt(endless, {}, 0), -1);
    EXPECT_EQ(db.ModelName(2), "Zerla Two");
}

TEST(HostileBounds, TheTimeBetweenAnActionsQueriesIsNotCounted)
{
    // The window's own work between queries (filling a list, say) is not the database's: an action
    // whose queries are quick stays unspent however long it lives.
    auto opened = OpenFileBytes(PackImage(UnscrambledImage(ValidBaseSql()), 1));
    const VarDatabase& db = *opened->db;
    const VarDatabase::Action action(db);
    EXPECT_EQ(db.ModelName(1), "Zerla One");
    std::this_thread::sleep_for(VarDatabase::MaxActionTime + std::chrono::milliseconds(100));
    EXPECT_EQ(db.ModelName(2), "Zerla Two");
    EXPECT_FALSE(action.Spent());
}

TEST(HostileBounds, ManyModelsListTheFirstByNameWithinTheMenuBound)
{
    auto opened = OpenFileBytes(PackImage(ManyModels(), 1));
    std::vector<ModelNumber> models;
    const std::int32_t count = opened->db->ModelIds(models);
    // 100,000 models: as many as keep the menu's name scans within the bound, the first by name.
    EXPECT_EQ(count, VarDatabase::MaxModelMenuRowVisits / 100000);
    ASSERT_EQ(models.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(opened->db->ModelName(models.front()), "Model 1");
    EXPECT_EQ(opened->db->ModelName(models.back()), "Model 10174");  // the 200th name in text order
}

TEST(HostileBounds, SortOfHugeRowsStaysInMemoryAndNamesAreCut)
{
    const std::string file = PackImage(SortOfHugeRows(), 1);  // packing uses temporary files of its own
    WatchedTempFolder temp;
    auto opened = OpenFileBytes(file);
    std::vector<ModelNumber> models;
    ASSERT_EQ(opened->db->ModelIds(models), 8);
    // The huge names ("zz...") sort after "Zerla", among themselves by their last digits (1 for model 8).
    EXPECT_EQ(models, (std::vector<ModelNumber>{1, 2, 8, 7, 6, 5, 4, 3}));
    // The menu shows the names' first bytes only.
    EXPECT_EQ(opened->db->ModelName(8), std::string(VarDatabase::MaxShownTextBytes, 'z'));
    EXPECT_TRUE(temp.NothingCreated());
}

TEST(HostileBounds, HugeShownTextsAreCut)
{
    auto opened = OpenFileBytes(PackImage(HugeTexts(2), 1));
    const VarDatabase& db = *opened->db;
    const std::optional<std::string> title = db.Title(1000);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->size(), VarDatabase::MaxShownTextBytes);
    EXPECT_EQ(title->substr(0, 12), "Huge 1000ttt");
    EXPECT_EQ(db.TitleByName("BIG1001")->size(), VarDatabase::MaxShownTextBytes);
    EXPECT_EQ(db.Info(1000)->size(), VarDatabase::MaxShownTextBytes);
    EXPECT_EQ(db.InfoByName("BIG1000")->size(), VarDatabase::MaxShownTextBytes);
    EXPECT_EQ(db.Unit(1001), std::string(VarDatabase::MaxShownTextBytes, 'u'));
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    ASSERT_EQ(db.Choices(1000, titles, values), 1);
    EXPECT_EQ(titles[0], std::string(VarDatabase::MaxShownTextBytes, 'c'));
    // Texts of a real size come whole.
    EXPECT_EQ(db.Info(3), "info 3");
    EXPECT_EQ(db.Unit(3), "C");
}

}  // namespace

namespace {

TEST(HostileBounds, HeapLimitFollowsTheOpenImages)
{
    const sqlite3_int64 before = sqlite3_hard_heap_limit64(-1);
    const std::string small = PackImage(UnscrambledImage(ValidBaseSql()), 1);
    const std::string large = PackImage(SortOfHugeRows(), 1);
    // The image as held: the file without its version prefix, then 20 zero bytes.
    const auto held = [](const std::string& file) { return static_cast<sqlite3_int64>(file.size() - 4 + 20); };
    {
        auto first = OpenFileBytes(small);
        EXPECT_EQ(sqlite3_hard_heap_limit64(-1), HeapShare::HeapFloor + HeapShare::HeapPerImageByte * held(small));
        {
            auto second = OpenFileBytes(large);
            EXPECT_EQ(sqlite3_hard_heap_limit64(-1),
                      HeapShare::HeapFloor + HeapShare::HeapPerImageByte * (held(small) + held(large)));
        }
        EXPECT_EQ(sqlite3_hard_heap_limit64(-1), HeapShare::HeapFloor + HeapShare::HeapPerImageByte * held(small));
        // A damaged image gives its share back with the image.
        auto damaged = OpenFileBytes(PackImage(SharedPagesInTable(), 1));
        EXPECT_EQ(sqlite3_hard_heap_limit64(-1), HeapShare::HeapFloor + HeapShare::HeapPerImageByte * held(small));
    }
    EXPECT_EQ(sqlite3_hard_heap_limit64(-1), before);
}

}  // namespace
