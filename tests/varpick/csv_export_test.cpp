// The CSV export: its exact bytes from a fixture database, the row limit, and how the file is replaced.
#include "varpick/csv_export.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"
#include "vardb/var_database.h"
#include "varpick/log_setup.h"
#include "varpick/program_version.h"

using namespace varpick;

namespace {

// Writes packed fixture databases into a temporary folder, opens them with VarDatabase and
// compares what ExportVariablesCsv writes byte for byte. A file starts with the program line, the
// date line, product and database lines and the column header, each ending in CRLF, then one row
// per listed variable of the model that passes the filter, text fields quoted and each row ending
// in a semicolon. The cases cover filter matching, size codes and modes, the 1024-byte row buffer,
// the version read at opening, today's date when none is passed, and how an old file is replaced
// or left. Date is passed in so the expected bytes stay fixed.
const std::string Date = "20240131";
// The first line: the program and its version.
const std::string ProgramLine = "Varpick " + std::string(ProgramVersion) + "\r\n";
const std::string Head = ProgramLine + "20240131\r\nProduct: Aquatherm 8 kW\r\nDatabase: 42\r\n"
                                       "Title;Info;ID;Unit;Size;Factor;Min;Max;Default;Mode\r\n";

// Model 1 "Aquatherm 8 kW" with its variables, model 2 without a long name.
const char* const Rows =
    "INSERT INTO models VALUES (1, 'Aquatherm 8 kW'), (2, NULL), (3, 'Empty model');"
    "INSERT INTO vars (id, name, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES"
    " (10, 'BT1', 'Outdoor temp. BT1', 'Outdoor temperature', '\xC2\xB0" "C', 10, -400, 400, 0, 2, 0, 0, 1),"
    " (11, 'MODE', 'Mode \"eco\"; night', 'Operating; \"mode\"', '', 0, 0, 2, 1, 5, 0, 1, 1),"
    " (12, 'SP', 'Set point', '', 'K', 1000, -2147483648, 4294967295, 2147483648, 3, 2, 1, 0),"
    " (13, 'NOINFO', 'No info', NULL, 'K', 1, 0, 1, 0, 1, 0, 0, 1),"
    " (14, 'NOUNIT', 'No unit', 'x', NULL, 1, 0, 1, 0, 1, 0, 0, 1),"
    " (15, 'HIDDEN', 'Hidden', 'x', 'K', 1, 0, 1, 0, 1, 1, 0, 1),"
    " (16, 'OTHER', 'Other model', 'x', 'K', 1, 0, 1, 0, 1, 0, 0, 1),"
    " (112, 'T', 'Flow temp. 12', 'Flow', 'K', NULL, NULL, NULL, NULL, 10, 0, 1, 0);"
    "INSERT INTO choices VALUES (11, 2, 'Auto'), (11, 0, 'Off'), (11, 1, 'Heat;\"on\"');"
    "INSERT INTO linkTable VALUES (10, 1), (11, 1), (12, 1), (13, 1), (14, 1), (15, 1), (112, 1), (16, 2);";

// Size 2 gives s16 and not setable gives R; the stored two-byte UTF-8 unit is written as one byte.
const std::string Row10 = "\"Outdoor temp. BT1\";\"Outdoor temperature\";10;\"\xB0" "C\";s16;10;-400;400;0;R;\r\n";
// Quotes inside texts are not doubled; the choices are added to the info in value order, not
// insertion order.
const std::string Row11 =
    "\"Mode \"eco\"; night\";\"Operating; \"mode\" 0=Off 1=Heat;\"on\" 2=Auto\";11;\"\";u8;1;0;2;1;R/W;\r\n";
// Not loggable but setable, so listed; 4294967295 and 2147483648 come out as -1 and -2147483648,
// read as signed 32-bit, and size 3 has no code.
const std::string Row12 = "\"Set point\";\"\";12;\"K\";n/a;1000;-2147483648;-1;-2147483648;R/W;\r\n";
// NULL factor, min, max and default are each written as -1.
const std::string Row112 = "\"Flow temp. 12\";\"Flow\";112;\"K\";n/a;-1;-1;-1;-1;R/W;\r\n";

class CsvExportTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder.File("export.csv");

    // Packs rows (after the schema) with version 42 and opens the database on it.
    VarDatabase& Open(const std::string& rows)
    {
        const std::string file = folder.File("vars.zerladb");
        // Version 42 is what the Database line shows.
        WritePackedDatabase(file, rows, 42);
        // The fixture keeps the database alive so the returned reference stays valid.
        db = std::make_unique<VarDatabase>(file);
        EXPECT_TRUE(db->IsOpen());
        return *db;
    }

    std::unique_ptr<VarDatabase> db;
};

}  // namespace

TEST_F(CsvExportTest, WritesTheModelsVariablesByFilter)
{
    VarDatabase& database = Open(Rows);
    struct Case {
        const char* name;
        std::string filter;
        ModelNumber model;
        std::string rows;
    };
    const std::vector<Case> cases = {
        {"no filter: every loggable or writable listed variable with title, info and unit", "", 1,
         Row10 + Row11 + Row12 + Row112},
        {"filter by id digits, and titles that hold them", "12", 1, Row12 + Row112},
        {"filter on the title, ASCII case ignored", "OUTDOOR", 1, Row10},
        {"no variable matches: the five lines alone", "nothing like this", 1, ""},
        {"a model without variables", "", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ExportVariablesCsv(path, c.filter, c.model, database, Date));
        // Model 3 gets its own product line; its header is otherwise the same.
        const std::string head = c.model == 3 ? ProgramLine + "20240131\r\nProduct: Empty model\r\nDatabase: 42\r\n"
                                                              "Title;Info;ID;Unit;Size;Factor;Min;Max;Default;Mode\r\n"
                                              : Head;
        EXPECT_EQ(ReadBytes(path), head + c.rows);
    }
}

TEST_F(CsvExportTest, FilterMatchesTheStoredUtf8Title)
{
    VarDatabase& database = Open(
        "INSERT INTO models VALUES (1, 'M');"
        "INSERT INTO vars (id, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES"
        " (1, 'Temp \xC2\xB0" "C', 'i', 'u', 1, 0, 1, 0, 1, 0, 0, 1), (2, 'Other', 'i', 'u', 1, 0, 1, 0, 1, 0, 0, 1);"
        "INSERT INTO linkTable VALUES (1, 1), (2, 1);");
    // The UTF-8 filter matches the stored title, while the row holds the one-byte form.
    ASSERT_TRUE(ExportVariablesCsv(path, "\xC2\xB0" "C", 1, database, Date));
    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find("\"Temp \xB0" "C\";\"i\";1;\"u\";s8;1;0;1;0;R;\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("Other"), std::string::npos);
}

TEST_F(CsvExportTest, SizeCodesAndModes)
{
    struct Case {
        int size;
        int setable;
        int loggable;
        const char* sizeText;
        const char* mode;
    };
    // Sizes 1, 2, 4 give s8, s16, s32 and 5, 6, 8 give u8, u16, u32; every other size gives n/a.
    // Only setable 1 gives R/W, and loggable 2 still counts as loggable.
    const std::vector<Case> cases = {
        {1, 0, 1, "s8", "R"},     {2, 1, 1, "s16", "R/W"}, {4, 1, 0, "s32", "R/W"},  {5, 0, 1, "u8", "R"},
        {6, 0, 1, "u16", "R"},    {8, 0, 1, "u32", "R"},   {0, 0, 1, "n/a", "R"},    {3, 0, 1, "n/a", "R"},
        {7, 0, 1, "n/a", "R"},    {10, 0, 1, "n/a", "R"},  {-1, 0, 1, "n/a", "R"},   {-2147483647 - 1, 0, 1, "n/a", "R"},
        {2, 2, 1, "s16", "R"},    {2, 1, 2, "s16", "R/W"},
    };
    std::string rows = "INSERT INTO models VALUES (1, 'M');";
    std::string expected;
    // One variable per case, with ids from 100 upward.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string id = std::to_string(100 + i);
        rows += "INSERT INTO vars (id, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES (" +
                id + ", 'V" + id + "', '', '', 1, 0, 1, 0, " + std::to_string(c.size) + ", 0, " +
                std::to_string(c.setable) + ", " + std::to_string(c.loggable) + ");";
        rows += "INSERT INTO linkTable VALUES (" + id + ", 1);";
        expected += "\"V" + id + "\";\"\";" + id + ";\"\";" + c.sizeText + ";1;0;1;0;" + c.mode + ";\r\n";
    }
    ASSERT_TRUE(ExportVariablesCsv(path, "", 1, Open(rows), Date));
    const std::string bytes = ReadBytes(path);
    // Only the rows after the header line are compared.
    EXPECT_EQ(bytes.substr(bytes.find("Mode\r\n") + 6), expected);
}

// A row is built in 1024 bytes: 1022 characters and its line end are written, longer rows are left
// out, and a choice that does not fit is skipped while the ones after it are still tried.
TEST_F(CsvExportTest, RowLimit)
{
    const auto rowOf = [](const std::string& title, const std::string& info, int id) {
        return "\"" + title + "\";\"" + info + "\";" + std::to_string(id) + ";\"u\";s8;1;0;1;0;R;";
    };
    // base is the row length with an empty title, so a title of length minus base letters gives a
    // row of exactly that length.
    const std::size_t base = rowOf("", "i", 100).size();
    struct Case {
        int id;
        std::size_t length;  // before the line end
        bool written;
    };
    // With the line end a 1022-character row fills 1024 bytes; each longer row is dropped.
    const std::vector<Case> cases = {{100, 1021, true}, {101, 1022, true}, {102, 1023, false},
                                     {103, 1024, false}, {104, 1025, false}, {105, 3000, false}};
    std::string rows = "INSERT INTO models VALUES (1, 'M');";
    for (const Case& c : cases) {
        const std::string id = std::to_string(c.id);
        rows += "INSERT INTO vars (id, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES (" +
                id + ", '" + std::string(c.length - base, 'x') + "', 'i', 'u', 1, 0, 1, 0, 1, 0, 0, 1);"
                "INSERT INTO linkTable VALUES (" + id + ", 1);";
    }
    // Choices: the middle one cannot fit beside the other two, the last one still can.
    const std::string longChoice(1010, 'c');
    // Off and On fit beside the title, the 1010-character choice does not.
    rows += "INSERT INTO vars (id, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES"
            " (200, 'Choices', 'i', 'u', 1, 0, 1, 0, 1, 0, 0, 1);"
            "INSERT INTO choices VALUES (200, 0, 'Off'), (200, 1, '" + longChoice + "'), (200, 2, 'On');"
            "INSERT INTO linkTable VALUES (200, 1);";
    ASSERT_TRUE(ExportVariablesCsv(path, "", 1, Open(rows), Date));
    const std::string bytes = ReadBytes(path);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string row = rowOf(std::string(c.length - base, 'x'), "i", c.id);
        ASSERT_EQ(row.size(), c.length);
        EXPECT_EQ(bytes.find("\r\n" + row + "\r\n") != std::string::npos, c.written);
        // A dropped row leaves no trace of its id either.
        EXPECT_EQ(bytes.find(";" + std::to_string(c.id) + ";") != std::string::npos, c.written);
    }
    // The info becomes "i 0=Off 2=On": the long choice is skipped and the one after it kept.
    EXPECT_NE(bytes.find("\r\n" + rowOf("Choices", "i 0=Off 2=On", 200) + "\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find(longChoice), std::string::npos);
}

TEST_F(CsvExportTest, DatabaseLineShowsTheVersionTheHandleWasOpenedWith)
{
    VarDatabase& database = Open(Rows);
    // The database line still reads 42 from the opened handle.
    WritePackedDatabase(folder.File("vars.zerladb"), Rows, 43);  // replaced on disk after opening
    ASSERT_TRUE(ExportVariablesCsv(path, "", 1, database, Date));
    EXPECT_EQ(ReadBytes(path).substr(0, Head.size()), Head);
}

TEST_F(CsvExportTest, DatesTheFileWithTodaysLocalDate)
{
    VarDatabase& database = Open(Rows);
    // Taking the date before and after covers an export that crosses midnight.
    const std::string before = TodayText();
    ASSERT_TRUE(ExportVariablesCsv(path, "nothing like this", 1, database));
    const std::string after = TodayText();
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.rfind(ProgramLine + before + "\r\n", 0) == 0 ||
                bytes.rfind(ProgramLine + after + "\r\n", 0) == 0)
        << bytes;
}

TEST_F(CsvExportTest, ReplacesAnOldFileWholeAndFailuresLeaveItAlone)
{
    VarDatabase& database = Open(Rows);
    // The old content is longer than the new, so a leftover tail would show.
    WriteBytes(path, std::string(5000, 'o'));
    ASSERT_TRUE(ExportVariablesCsv(path, "nothing like this", 1, database, Date));
    EXPECT_EQ(ReadBytes(path), Head);

    // A model without a long name (and one that does not exist): the file holds lines 1 and 2 and the
    // export fails.
    for (ModelNumber model : {2, 99}) {
        SCOPED_TRACE(model);
        EXPECT_FALSE(ExportVariablesCsv(path, "", model, database, Date));
        // The first two lines are written before the product lookup fails, replacing the old
        // content.
        EXPECT_EQ(ReadBytes(path), ProgramLine + "20240131\r\n");
        const std::string fresh = folder.File("fresh.csv");
        EXPECT_FALSE(ExportVariablesCsv(fresh, "", model, database, Date));
        EXPECT_EQ(ReadBytes(fresh), ProgramLine + "20240131\r\n");
    }

    // A folder path that passes through a regular file cannot take the file.
    WriteBytes(folder.File("plain-file"), "old");
    // The folder cannot be made inside a file, so the export fails and the file keeps its bytes.
    EXPECT_FALSE(ExportVariablesCsv(folder.File("plain-file") + "/export.csv", "", 1, database, Date));
    EXPECT_EQ(ReadBytes(folder.File("plain-file")), "old");
}
