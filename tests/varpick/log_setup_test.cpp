// "LOG.SET": its exact bytes, which the Modbus accessory reads, and how a save replaces the file.
#include "varpick/log_setup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"
#include "vardb/var_database.h"

using namespace varpick;

namespace {

// Every write that takes a date gets this one, so the expected header can be spelled out; calls
// that leave it out get today's date instead.
const std::string Date = "20240131";

// Parallel arrays: index i of each describes one column, its variable id, column title and
// divisor.
struct Entries {
    std::vector<VariableId> ids;
    std::vector<std::string> names;
    std::vector<std::int32_t> divisors;
};

class LogSetupTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Every test writes to this one path, so each write replaces whatever an earlier one left.
    const std::string path = folder.File(LogSetupFileName);

    // Count is the whole id array, with version 7 and no marker unless given.
    bool Write(const Entries& e, DatabaseVersion version = 7, bool marker = false)
    {
        return WriteLogSetup(path, e.ids, e.names, e.divisors, static_cast<int>(e.ids.size()), version, marker, Date);
    }
};

}  // namespace

TEST_F(LogSetupTest, WritesTheExactBytes)
{
    struct Case {
        const char* name;
        Entries entries;
        DatabaseVersion version;
        bool marker;
        std::string bytes;
    };
    const Entries two = {{40004, 40005}, {"Outdoor temp. BT1 [\xB0" "C]", "Pump speed"}, {10, 1}};
    // Each case is the whole file: lines joined by CRLF with none after the last. The divisor line
    // has an empty field after "Divisors", so each divisor falls in the same tab column as its
    // name after "Date" and "Time". In the second case ids -1 and -5 are dropped from all three
    // lines, keeping id 3 with divisor 100 and id 0 with divisor -1, since 0 is not negative.
    const std::vector<Case> cases = {
        {"title with unit, title alone", two, 7, false,
         "[ZRLG;20240131;7]\r\n"
         "Divisors\t\t10\t1\r\n"
         "Date\tTime\tOutdoor temp. BT1 [\xB0" "C]\tPump speed\r\n"
         "40004\r\n"
         "40005"},
        {"negative ids are left out of all three places", {{-1, 3, -5, 0}, {" ", "Three", "Five", "Zero"}, {1, 100, 5, -1}},
         7, false,
         "[ZRLG;20240131;7]\r\nDivisors\t\t100\t-1\r\nDate\tTime\tThree\tZero\r\n3\r\n0"},
        {"version 0 has no version part", two, 0, false,
         "[ZRLG;20240131]\r\nDivisors\t\t10\t1\r\nDate\tTime\tOutdoor temp. BT1 [\xB0" "C]\tPump speed\r\n40004\r\n40005"},
        {"version -1", {{9}, {"A"}, {2}}, -1, false, "[ZRLG;20240131;-1]\r\nDivisors\t\t2\r\nDate\tTime\tA\r\n9"},
        {"marker and the longest version", {{9}, {"A"}, {2}}, INT32_MIN, true,
         "[ZRLG;d;20240131;-2147483648]\r\nDivisors\t\t2\r\nDate\tTime\tA\r\n9"},
        {"every entry left out: three lines", {{-1, -1}, {" ", " "}, {1, 1}}, 7, false,
         "[ZRLG;20240131;7]\r\nDivisors\t\r\nDate\tTime"},
        {"names are written unquoted, byte for byte", {{1}, {"a;\"b\" \xFF"}, {1}}, 7, false,
         "[ZRLG;20240131;7]\r\nDivisors\t\t1\r\nDate\tTime\ta;\"b\" \xFF\r\n1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path, so without stopping here a failed write would leave the
        // previous case's bytes to compare.
        ASSERT_TRUE(Write(c.entries, c.version, c.marker));
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST_F(LogSetupTest, HeaderOfTheLongestVersionIs29CharactersUncut)
{
    // Length 29 is "[ZRLG;" (6) + "d;" (2) + date (8) + ";" (1) + "-2147483648" (11) + "]" (1).
    ASSERT_TRUE(Write({{1}, {"A"}, {1}}, INT32_MIN, true));
    const std::string bytes = ReadBytes(path);
    const std::string header = bytes.substr(0, bytes.find("\r\n"));
    EXPECT_EQ(header, "[ZRLG;d;20240131;-2147483648]");
    EXPECT_EQ(header.size(), 29u);
}

TEST_F(LogSetupTest, CountTakesTheFirstEntriesAndMustBePositiveAndWithinTheArrays)
{
    const Entries three = {{1, 2, 3}, {"A", "B", "C"}, {1, 2, 3}};
    // Count 2 of three entries writes only ids 1 and 2.
    ASSERT_TRUE(WriteLogSetup(path, three.ids, three.names, three.divisors, 2, 7, false, Date));
    EXPECT_EQ(ReadBytes(path), "[ZRLG;20240131;7]\r\nDivisors\t\t1\t2\r\nDate\tTime\tA\tB\r\n1\r\n2");

    const std::string other = folder.File("other");
    // Zero, negative, and one past the arrays' three entries all fail, and no file appears; a
    // separate path keeps the file written above out of the check.
    for (int count : {0, -1, 4}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(WriteLogSetup(other, three.ids, three.names, three.divisors, count, 7, false, Date));
        EXPECT_FALSE(PathExists(other));
    }
    const Entries none;
    // Empty arrays with count 0 also fail; this call takes today's date.
    EXPECT_FALSE(WriteLogSetup(other, none.ids, none.names, none.divisors, 0, 7, false));
    EXPECT_FALSE(PathExists(other));
}

TEST_F(LogSetupTest, DatesTheFileWithTodaysLocalDate)
{
    // Reading the date before and after the write lets a write that crosses midnight match either
    // day.
    const std::string before = TodayText();
    const Entries one = {{1}, {"A"}, {1}};
    ASSERT_TRUE(WriteLogSetup(path, one.ids, one.names, one.divisors, 1, 0, false));
    const std::string after = TodayText();
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(before.find_first_not_of("0123456789"), std::string::npos);
    const std::string bytes = ReadBytes(path);
    // Version 0 leaves out the version part; rfind from position 0 tests that the file starts with
    // that header.
    EXPECT_TRUE(bytes.rfind("[ZRLG;" + before + "]\r\n", 0) == 0 || bytes.rfind("[ZRLG;" + after + "]\r\n", 0) == 0)
        << bytes;
}

// The date of "LOG.SET" and of the export comes through the same conversion. In the 32-bit Windows
// programs the C runtime's plain time_t ends on 2038-01-19 03:14:07 UTC; later dates must still
// come out. Each moment's local date lies between its date in the zones UTC-12 and UTC+14.
TEST(DateTextTest, GivesTheLocalDateBeyond2038)
{
    const struct {
        std::int64_t seconds;
        const char* west;  // the date at UTC-12
        const char* east;  // the date at UTC+14
    } cases[] = {
        {2147483647, "20380118", "20380119"},  // the last second of a 32-bit time_t
        {2147483648, "20380118", "20380119"},
        {2214129600, "20400229", "20400301"},  // 2040-02-29 12:00 UTC
        {4102488000, "21000101", "21000102"},  // 2100-01-01 12:00 UTC
    };
    // For each moment the dates at UTC-12 and UTC+14 differ by one day, so any local zone yields
    // one of the two; 2147483647 is 03:14:07 UTC, which is 15:14 on the 18th at UTC-12 and 17:14
    // on the 19th at UTC+14.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string date = DateText(c.seconds);
        EXPECT_TRUE(date == c.west || date == c.east) << date;
    }
}

TEST_F(LogSetupTest, ReplacesAnOldFileWholeAndFailsWithoutTouchingIt)
{
    // The old file is far longer than the new one, so the exact match shows no old tail is left.
    WriteBytes(path, std::string(5000, 'o'));
    ASSERT_TRUE(Write({{1}, {"A"}, {1}}));
    EXPECT_EQ(ReadBytes(path), "[ZRLG;20240131;7]\r\nDivisors\t\t1\r\nDate\tTime\tA\r\n1");

    // A folder path that passes through a regular file cannot take the file.
    const std::string blocked = folder.File("plain-file") + "/" + LogSetupFileName;
    WriteBytes(folder.File("plain-file"), "old");
    // The write cannot create a file beneath a regular file; it fails and that file still holds
    // "old".
    EXPECT_FALSE(WriteLogSetup(blocked, {1}, {"A"}, {1}, 1, 7, false, Date));
    EXPECT_EQ(ReadBytes(folder.File("plain-file")), "old");
}

// The column names and divisors that a save builds from the database for the selected ids.
TEST(LogSetupEntriesTest, NamesAndDivisorsFromTheDatabase)
{
    TempFolder folder;
    const std::string db = folder.File("vars.zerladb");
    WritePackedDatabase(db,
                        "INSERT INTO vars (id, title, unit, div, loggable, setable) VALUES"
                        " (1, 'Outdoor temp. BT1', '\xC2\xB0" "C', 10, 1, 0),"
                        " (2, 'Pump speed', '', 0, 1, 0),"
                        " (3, 'Hot water', NULL, NULL, 1, 0),"
                        " (4, NULL, 'K', 5, 1, 0),"
                        " (5, 'Set point', 'K', 2, 0, 1),"
                        " (6, 'Not loggable', NULL, 3, NULL, NULL);");
    VarDatabase database(db);
    ASSERT_TRUE(database.IsOpen());
    // Output keeps this order; id 99 has no row in the database.
    const std::vector<VariableId> selected = {5, 1, 4, 2, 6, 3, 99};

    struct Case {
        bool showSetable;
        std::vector<VariableId> ids;
        std::vector<std::string> names;
        std::vector<std::int32_t> divisors;
    };
    // As expected here: the unit in brackets follows the title unless it is empty or NULL, and the
    // UTF-8 degree sign becomes the single byte 0xB0. A NULL title (id 4) or unknown id (99) gives
    // id -1 and name " ". Divisor 0 becomes 1 and NULL becomes -1, while id 4 keeps its 5. Without
    // showSetable, the setable-only id 5 and id 6 with NULL loggable also become -1 with " " and
    // divisor 1, and so does 99.
    const std::vector<Case> cases = {
        {true,
         {5, 1, -1, 2, 6, 3, -1},
         {"Set point [K]", "Outdoor temp. BT1 [\xB0" "C]", " ", "Pump speed", "Not loggable", "Hot water", " "},
         {2, 10, 5, 1, 3, -1, -1}},
        {false,
         {-1, 1, -1, 2, -1, 3, -1},
         {" ", "Outdoor temp. BT1 [\xB0" "C]", " ", "Pump speed", " ", "Hot water", " "},
         {1, 10, 5, 1, 1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showSetable);
        const LogSetupEntries entries = BuildLogSetupEntries(database, selected, c.showSetable);
        EXPECT_EQ(entries.ids, c.ids);
        EXPECT_EQ(entries.names, c.names);
        EXPECT_EQ(entries.divisors, c.divisors);
    }

    const LogSetupEntries entries = BuildLogSetupEntries(database, selected, true);
    const std::string path = folder.File(LogSetupFileName);
    // Count is all seven entries; the two -1 columns are dropped, leaving five, each divisor
    // beside its name.
    ASSERT_TRUE(WriteLogSetup(path, entries.ids, entries.names, entries.divisors,
                              static_cast<int>(selected.size()), 7, false, Date));
    EXPECT_EQ(ReadBytes(path),
              "[ZRLG;20240131;7]\r\n"
              "Divisors\t\t2\t10\t1\t3\t-1\r\n"
              "Date\tTime\tSet point [K]\tOutdoor temp. BT1 [\xB0" "C]\tPump speed\tNot loggable\tHot water\r\n"
              "5\r\n1\r\n2\r\n6\r\n3");
}
