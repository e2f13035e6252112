/*
 * Builds hostile SQLite images for the tests, either by packing SQL and undoing the scrambling
 * (UnscrambledImage) or by editing the packed bytes afterwards. The page helpers read and write
 * the SQLite file format directly: page size at offset 16, page count at offset 28, b-tree headers
 * after the 100-byte file header on page 1. ShareTreePages chains these helpers to make trees
 * whose pages are visited many times over. The schema variants run writable_schema updates on a
 * deserialized copy, so the stored rows stay as they were. HostileImages lists every maker with
 * its kind; each image is built only when a test calls its make function.
 */
#include "tests/support/hostile_images.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "tests/support/fixture_db.h"
#include "tools/db_pack.h"
#include "vardb/db_file_header.h"
#include "vardb/scramble.h"

namespace {

// Deleter for std::unique_ptr, so the connection is closed on every return and on every throw.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// Reads four bytes at at as a big-endian number, as SQLite stores it: bytes 00 00 01 02 give 258.
std::uint32_t Big32(const std::string& image, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(image[at + i]);
    return value;
}

// Writes the low bytes of value big-endian, last byte first: value 0x0102 with bytes 2 puts 0x01
// at at and 0x02 at at+1; higher bytes of value are dropped.
void PutBig(std::string& image, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        image[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

std::size_t PageSize(const std::string& image)
{
    // Two big-endian bytes at offset 16; the stored value 1 is the file format's way of writing
    // 65536, which does not fit in two bytes.
    const std::uint32_t size = static_cast<unsigned char>(image[16]) << 8 | static_cast<unsigned char>(image[17]);
    return size == 1 ? 65536 : size;
}

// Where a page starts in the image, and where its b-tree header starts (page 1 has the file header first).
std::size_t PageStart(const std::string& image, std::uint32_t page)
{
    // Pages are numbered from 1: with 4096-byte pages, page 3 starts at 8192.
    return (page - 1) * PageSize(image);
}

std::size_t HeaderStart(const std::string& image, std::uint32_t page)
{
    return PageStart(image, page) + (page == 1 ? 100 : 0);
}

// Grows the image by one zeroed page and returns its number: 8 pages of 4096 bytes become 36,864
// bytes, so page 9 is returned and 9 is written as the count.
std::uint32_t AppendPage(std::string& image)
{
    image.append(PageSize(image), '\0');
    const auto pages = static_cast<std::uint32_t>(image.size() / PageSize(image));
    PutBig(image, 28, pages, 4);  // the header's page count (valid: the change counters are equal)
    return pages;
}

// The root page of a table, read through SQLite from a copy of the image.
std::uint32_t RootPage(const std::string& image, const char* table)
{
    // Works on a copy so that SQLite never changes or frees image; FREEONCLOSE hands the copy to
    // SQLite, which frees it when DbCloser closes the connection.
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    std::copy(image.begin(), image.end(), copy);
    sqlite3_deserialize(raw, "main", copy, static_cast<sqlite3_int64>(image.size()),
                        static_cast<sqlite3_int64>(image.size()), SQLITE_DESERIALIZE_FREEONCLOSE);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    std::uint32_t root = 0;
    if (sqlite3_step(statement) == SQLITE_ROW)
        root = static_cast<std::uint32_t>(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    // A missing table and a table without a b-tree (root 0) both throw, since neither has a page
    // to rewrite.
    if (root == 0)
        throw std::runtime_error(std::string("no table ") + table);
    return root;
}

// Writes an interior table page whose fanout cells and right child all point at child.
void WriteInteriorPage(std::string& image, std::uint32_t page, std::uint32_t child, int fanout)
{
    // The page is zeroed from its b-tree header to its end; on page 1 the 100-byte file header
    // before it is kept.
    const std::size_t start = PageStart(image, page);
    const std::size_t header = HeaderStart(image, page);
    const std::size_t size = PageSize(image);
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(header),
              image.begin() + static_cast<std::ptrdiff_t>(start + size), '\0');
    constexpr std::size_t CellBytes = 5;  // the child's page number, then the key as a one-byte varint
    // Cells fill the end of the page: with 4096-byte pages and fanout 400, the cells take 2000
    // bytes from offset 2096 on.
    const std::size_t contentStart = size - CellBytes * static_cast<std::size_t>(fanout);
    // The 12-byte interior header and its two-byte cell pointers must end before the first cell:
    // on page 1 with fanout 400 they end at 100 + 12 + 800 = 912, well before 2096.
    if (header + 12 + 2 * static_cast<std::size_t>(fanout) > start + contentStart)
        throw std::runtime_error("fanout too large for the page");
    // Page type 0x05 is a table interior page; then the cell count at +3, the cell content start
    // at +5 and the right child at +8.
    image[header] = 0x05;
    PutBig(image, header + 3, static_cast<std::uint32_t>(fanout), 2);
    PutBig(image, header + 5, static_cast<std::uint32_t>(contentStart), 2);
    PutBig(image, header + 8, child, 4);
    for (int i = 0; i < fanout; ++i) {
        const std::size_t cell = contentStart + CellBytes * static_cast<std::size_t>(i);
        PutBig(image, header + 12 + 2 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(cell), 2);
        PutBig(image, start + cell, child, 4);
        // The key is stored as a one-byte varint, which must stay below 128, so keys repeat every
        // 128 cells.
        image[start + cell + 4] = static_cast<char>(i % 128);
    }
}

// Copies the leaf page at page to a new page at the end (page 1's leaf header moves to the top).
std::uint32_t CopyLeafToNewPage(std::string& image, std::uint32_t page)
{
    // Only a root that is itself a leaf can be copied, so the tables given here must fit all their
    // rows in one page.
    if (image[HeaderStart(image, page)] != 0x0D)
        throw std::runtime_error("the root is not a table leaf");
    const std::uint32_t copy = AppendPage(image);
    const std::size_t size = PageSize(image);
    // The copy starts as an exact copy of the page, page 1's file header included.
    image.replace(PageStart(image, copy), size, image, PageStart(image, page), size);
    if (page == 1) {
        // Header (8 bytes) and cell pointers move from offset 100 to 0; cell offsets are from the page start.
        const std::size_t cells = Big32(image, HeaderStart(image, 1) + 1) & 0xFFFF;
        // Only the header and pointer array move; the cell contents stay at the offsets they had
        // on page 1, which the pointers already name.
        image.replace(PageStart(image, copy), 8 + 2 * cells, image, HeaderStart(image, 1), 8 + 2 * cells);
    }
    return copy;
}

// The root of the tree becomes a chain of depth interior pages, every cell of each pointing at the next,
// the last at a copy of the root's leaf.
std::string ShareTreePages(std::string image, std::uint32_t root, int fanout, int depth)
{
    // The leaf is copied before the root is overwritten, since the root page becomes the top
    // interior page.
    const std::uint32_t leaf = CopyLeafToNewPage(image, root);
    std::uint32_t child = leaf;
    // Levels are built from the leaf upwards, each new page pointing at the one built before it.
    for (int level = 0; level < depth; ++level) {
        const std::uint32_t page = AppendPage(image);
        WriteInteriorPage(image, page, child, fanout);
        child = page;
    }
    // Page 1 gets half the fanout: with SharedPagesInSchema's 400 its root holds 200 cells.
    WriteInteriorPage(image, root, child, root == 1 ? fanout / 2 : fanout);
    return image;
}

}  // namespace

std::string UnscrambledImage(const std::string& sql)
{
    std::string bytes, error;
    // Any packer failure gives an empty image, and the error text is dropped.
    if (!PackDatabase(sql, 1, bytes, error))
        return {};
    // The version prefix is cut off, so the result starts with the SQLite file header, as the page
    // helpers expect.
    std::string image = bytes.substr(VersionPrefixLength);
    ScrambleBuffer(reinterpret_cast<unsigned char*>(image.data()), static_cast<std::uint32_t>(image.size()),
                   ScrambleKey, ScrambleKeyLength);
    return image;
}

std::string ValidBaseSql()
{
    std::string sql = SchemaSql();
    sql += "INSERT INTO models VALUES (1, 'Zerla One'), (2, 'Zerla Two');\n";
    // Variables 1 to 40 are linked to model 1 + id % 2: odd ids to model 2, even ids to model 1,
    // 20 each; every variable gets two choices.
    for (int id = 1; id <= 40; ++id) {
        const std::string n = std::to_string(id);
        sql += "INSERT INTO vars VALUES (" + n + ", 'BT" + n + "', 'Temperature " + n +
               "', 'info " + n + "', 'desc', 'C', 1, 10, -100, 1000, 5, 2, 0, " + std::to_string(id % 2) + ", 1);\n";
        sql += "INSERT INTO linkTable VALUES (" + n + ", " + std::to_string(1 + id % 2) + ");\n";
        sql += "INSERT INTO choices VALUES (" + n + ", 0, 'Off'), (" + n + ", 1, 'On');\n";
    }
    sql += "INSERT INTO defaults VALUES (20, 'x', 1, 2, 3, 4, 5);\n";
    return sql;
}

std::string SharedPagesInTable()
{
    // Every models row in one leaf; 500^6 visits of it.
    std::string sql = ValidBaseSql();
    // Models 3 to 100 join the two base models, 100 rows in all.
    sql += "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
           " INSERT INTO models SELECT i, 'Model ' || i FROM n;";
    const std::string image = UnscrambledImage(sql);
    // Fanout 500, depth 5: the root and five levels of interior pages above one leaf.
    return ShareTreePages(image, RootPage(image, "models"), 500, 5);
}

std::string SharedPagesInSchema()
{
    const std::string image = UnscrambledImage(ValidBaseSql());
    return ShareTreePages(image, 1, 400, 5);
}

std::string UnbackedModelCount()
{
    // 200 models in the leaf, visited 216^3 times: COUNT(*) comes to about two billion.
    std::string sql = ValidBaseSql();
    // Models 3 to 200 join the two base models, 200 rows in all.
    sql += "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
           " INSERT INTO models SELECT i, 'M' || i FROM n;";
    const std::string image = UnscrambledImage(sql);
    // Each interior page has 215 cells plus its right child, 216 children, over three levels:
    // 10,077,696 visits of 200 rows, 2,015,539,200 rows counted.
    return ShareTreePages(image, RootPage(image, "models"), 215, 2);
}

std::string SortOfHugeRows()
{
    // Six names of 900,000 bytes (under the 1,000,000-byte text limit), differing only at their ends.
    std::string sql = ValidBaseSql();
    // hex(zeroblob(449999)) gives 899,998 zeros, replace keeps the length, and two more characters
    // make 900,000: model 3 ends in "6z", model 8 in "1z", so sorting by name puts the ids in
    // reverse order.
    for (int model = 3; model <= 8; ++model)
        sql += "INSERT INTO models VALUES (" + std::to_string(model) + ", replace(hex(zeroblob(449999)), '00', 'zz') || '" +
               std::to_string(9 - model) + "z');\n";
    return UnscrambledImage(sql);
}

std::string ManyModels()
{
    // Ids 3 to 100000 get names such as "Model 23757" for id 3 and "Model 2944" for id 13.
    std::string sql = ValidBaseSql();
    // Names in another order than the numbers, so the sort has work to do.
    sql += "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
           " INSERT INTO models SELECT i, 'Model ' || ((i * 7919) % 100003) FROM n;";
    return UnscrambledImage(sql);
}

std::string HugeTexts(int variables)
{
    std::string sql = ValidBaseSql();
    // Ids run from 1000 to 999 + variables, so HugeTexts(20) adds ids 1000 to 1019. Title and info
    // take 990,000 characters of filler each, and unit 200,000.
    sql += "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(999 + variables) +
           ")"
           " INSERT INTO vars SELECT i, 'BIG' || i, 'Huge ' || i || replace(hex(zeroblob(495000)), '00', 'tt'),"
           " replace(hex(zeroblob(495000)), '00', 'ii'), 'desc', replace(hex(zeroblob(100000)), '00', 'uu'),"
           " 1, 1, 0, 100, 5, 2, 0, 1, 1 FROM n;";
    sql += "INSERT INTO linkTable SELECT id, 1 FROM vars WHERE id >= 1000;";
    // Each new variable is linked to model 1 and gets one choice of value 0 whose title is 800,000
    // characters.
    sql += "INSERT INTO choices SELECT id, 0, replace(hex(zeroblob(400000)), '00', 'cc') FROM vars WHERE id >= 1000;";
    return UnscrambledImage(sql);
}

std::string VirtualTableVars()
{
    // The schema without its vars table, then a schema row that makes vars a virtual table: no page of
    // the image is left over, so SQLite's own check finds nothing wrong.
    std::string sql = ValidBaseSql();
    // Drops the CREATE TABLE vars statement up to and including its ';'.
    const std::size_t start = sql.find("CREATE TABLE vars");
    sql.erase(start, sql.find(";", start) + 1 - start);
    std::string kept;
    // Drops every line that inserts into vars; lines of linkTable and choices stay. The last
    // piece, without a newline, is kept with one added.
    for (std::size_t line = 0; line < sql.size();) {
        const std::size_t end = std::min(sql.find('\n', line), sql.size());
        const std::string text = sql.substr(line, end - line);
        if (text.find("INTO vars ") == std::string::npos)
            kept += text + "\n";
        line = end + 1;
    }
    // The schema row has root page 0, as virtual tables have, so no page is needed for it.
    kept += "PRAGMA writable_schema = ON;"
            "INSERT INTO sqlite_schema VALUES ('table', 'vars', 'vars', 0,"
            " 'CREATE VIRTUAL TABLE vars USING fts5(id, name, title, info, desc, unit, step, div, min, max, def,"
            " size, validVar, setable, loggable)');";
    return UnscrambledImage(kept);
}

std::string UnindexedIds(int variables)
{
    // linkTable is indexed by variable, so that the lists come at once; only the lookups are slow.
    std::string sql = ValidBaseSql();
    const std::string key = "id INTEGER PRIMARY KEY";
    // Only the first "id INTEGER PRIMARY KEY" in the schema loses its key.
    sql.replace(sql.find(key), key.size(), "id INTEGER");
    const std::string index = "CREATE INDEX linkTable_modelId ON linkTable (modelId);";
    // The index of linkTable by modelId is swapped for one by (varId, modelId).
    sql.replace(sql.find(index), index.size(), "CREATE INDEX linkTable_varId ON linkTable (varId, modelId);");
    sql += "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(999 + variables) +
           ")"
           " INSERT INTO vars SELECT i, 'V' || i, 'Variable ' || i, 'info ' || i, 'desc', 'kW', 1, 10, 0, 1000, 5,"
           " 2, 0, i % 2, 1 FROM n;";
    sql += "INSERT INTO linkTable SELECT id, 1 FROM vars WHERE id >= 1000;";
    return UnscrambledImage(sql);
}

std::string ManyChoices(int choices, int titleBytes)
{
    // 7919 is odd and not a multiple of 5, so for 100,000 or 20,000 choices (made only of the
    // factors 2 and 5) the values (i * 7919) % choices are all different. Titles are cut to
    // titleBytes: with 12, row 5 is titled "Choice 5 ccc".
    std::string sql = ValidBaseSql();
    sql += "INSERT INTO vars VALUES (1000, 'MODE', 'Mode with many choices', 'info', 'desc', '', 1, 1, 0, 1, 0, 1,"
           " 0, 1, 1);"
           "INSERT INTO linkTable VALUES (1000, 1);";
    // Values in another order than the rows, so that the sort by value has work to do.
    sql += "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(choices - 1) +
           ")"
           " INSERT INTO choices SELECT 1000, (i * 7919) % " +
           std::to_string(choices) + ", substr('Choice ' || i || ' ' || replace(hex(zeroblob(" +
           std::to_string(titleBytes) + ")), '00', 'cc'), 1, " + std::to_string(titleBytes) + ") FROM n;";
    return UnscrambledImage(sql);
}

namespace {

// text as an SQL text literal.
std::string Quoted(const std::string& text)
{
    // Doubles each quote, as SQL text literals need: it's becomes 'it''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The image after sql has run on it as it is. Unlike the packer, no VACUUM follows, which would
// build tables and indexes anew from changed schema texts, computing their expressions for every row.
std::string ChangedImage(const std::string& image, const std::string& sql)
{
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    std::copy(image.begin(), image.end(), copy);
    // RESIZEABLE lets the statements grow the database past the size of the image it came from.
    sqlite3_deserialize(raw, "main", copy, static_cast<sqlite3_int64>(image.size()),
                        static_cast<sqlite3_int64>(image.size()),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    char* message = nullptr;
    if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string error = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error("cannot change the image: " + error);
    }
    sqlite3_int64 size = 0;
    // Flags 0 make SQLite return its own copy, which is freed once it has been copied into the
    // string.
    unsigned char* bytes = sqlite3_serialize(raw, "main", &size, 0);
    std::string changed(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return changed;
}

}  // namespace

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match is replaced.
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no " + from + " in " + text);
    return text.replace(at, from.size(), to);
}

// The haystack holds 300,000 or 300,002 'a's, and the needle of 120,000 'a's ends in 'b', so instr
// never finds it and returns 0: for id 7 the expression gives 7. value must be a number for % to
// make sense.
std::string CostlyExpression(const std::string& value)
{
    // The haystack depends on the value, so SQLite cannot compute it once for all rows.
    return "(instr(replace(hex(zeroblob(150000 + (" + value + ") % 2)), '0', 'a'), replace(hex(zeroblob(60000)), '0', 'a')"
           " || 'b') + " + value + ")";
}

std::string TableText(const std::string& table)
{
    const std::string schema = SchemaSql();
    // The trailing space keeps a table whose name only begins with table from matching.
    const std::size_t start = schema.find("CREATE TABLE " + table + " ");
    if (start == std::string::npos)
        throw std::runtime_error("no table " + table);
    return schema.substr(start, schema.find(';', start) - start);
}

std::string WithSchemaText(const std::string& name, const std::string& sql, const std::string& extraSql)
{
    // extraSql runs before the image is packed, so whatever it creates is stored normally; only
    // the schema text is changed afterwards.
    return ChangedImage(UnscrambledImage(ValidBaseSql() + extraSql),
                        "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = " + Quoted(sql) +
                            " WHERE name = " + Quoted(name) + ";");
}

std::string ViewInPlaceOf(const std::string& table, const std::string& selectList)
{
    // The renamed table keeps the stored rows; the view takes the old name.
    return UnscrambledImage(ValidBaseSql() + "ALTER TABLE " + table + " RENAME TO " + table + "Stored; CREATE VIEW " +
                            table + " AS SELECT " + selectList + " FROM " + table + "Stored;");
}

std::string GeneratedTitle()
{
    // Only "title TEXT," is replaced, so the stored rows keep their title values while the schema
    // now computes one.
    return WithSchemaText("vars", Replaced(TableText("vars"), "title TEXT,",
                                           "title TEXT AS ('Temperature ' || " + CostlyExpression("id") + "),"));
}

std::string GeneratedLongName()
{
    return WithSchemaText("models", Replaced(TableText("models"), "longName TEXT",
                                             "longName TEXT AS ('Zerla ' || " + CostlyExpression("modelId") + ")"));
}

std::string CostlyCheckOnVars()
{
    // The expression gives id, never below 0 for the base rows, so the CHECK is false for each of
    // them.
    return WithSchemaText("vars", Replaced(TableText("vars"), "loggable INTEGER",
                                           "loggable INTEGER CHECK (" + CostlyExpression("id") + " < 0)"));
}

std::string CostlyDefaultOnVars()
{
    // CostlyExpression("0") gives 0, computed anew wherever the default is needed.
    return WithSchemaText("vars", Replaced(TableText("vars"), "unit TEXT,",
                                           "unit TEXT DEFAULT (" + CostlyExpression("0") + "),"));
}

std::string CostlyViewAsVars()
{
    return ViewInPlaceOf("vars", "id, name, 'Temperature ' || " + CostlyExpression("id") +
                                     " AS title, info, desc, unit, step, div, min, max, def, size, validVar,"
                                     " setable, loggable");
}

std::string CostlyIndexOnVars()
{
    // The index is first built on plain id, so a real index b-tree exists; then its text is
    // changed to the costly expression.
    return WithSchemaText("vars_costly", "CREATE INDEX vars_costly ON vars (" + CostlyExpression("id") + ")",
                          "CREATE INDEX vars_costly ON vars (id);");
}

bool WriteValidDatabaseOfImageSize(const std::string& path, unsigned long long imageBytes, int version, bool denseRows)
{
    // A 256 MB image, 268,435,456 bytes, is 4096 pages.
    constexpr unsigned long long PageSize = 65536;
    const unsigned long long pages = imageBytes / PageSize;
    if (imageBytes % PageSize != 0) {
        ADD_FAILURE() << "the image must be whole pages of 65536 bytes";
        return false;
    }
    // The database is built in its own block, so the connection is closed before the file is read
    // and scrambled.
    const std::string plain = path + ".plain";
    {
        sqlite3* raw = nullptr;
        sqlite3_open(plain.c_str(), &raw);
        std::unique_ptr<sqlite3, DbCloser> db(raw);
        const std::string setUp = "PRAGMA page_size = 65536; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;" +
                                  ValidBaseSql() + "CREATE TABLE padding (b BLOB);";
        if (sqlite3_exec(raw, setUp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot make " << plain << ": " << sqlite3_errmsg(raw);
            return false;
        }
        // Asked anew each time, since every insert can grow the file.
        const auto pageCount = [raw] {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(raw, "PRAGMA page_count", -1, &statement, nullptr);
            sqlite3_step(statement);
            const auto count = static_cast<unsigned long long>(sqlite3_column_int64(statement, 0));
            sqlite3_finalize(statement);
            return count;
        };
        // Dense rows in batches while a batch (about 12 MB) still fits with room to spare.
        constexpr int BatchRows = 500000;
        constexpr unsigned long long BatchPages = 16 * 1024 * 1024 / PageSize;
        // Each batch inserts 500,000 linkTable rows of ids from 100000 on, linked to models 0 to
        // 39, and runs only while 256 pages are left over after it.
        for (long long first = 100000; denseRows && pageCount() + BatchPages < pages; first += BatchRows) {
            const std::string insert = "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) +
                                       " UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                       std::to_string(first + BatchRows - 1) +
                                       ") INSERT INTO linkTable SELECT i, i % 40 FROM n";
            if (sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << "cannot fill " << plain << ": " << sqlite3_errmsg(raw);
                return false;
            }
        }
        // Overflow pages in big steps while far from the end, then rows of half a page, which grow the
        // file by at most one page each (a leaf, or now and then an interior page as well).
        for (unsigned long long count = pageCount(); count < pages; count = pageCount()) {
            const unsigned long long left = pages - count;
            // Far from the end, the blob fills about left - 32 overflow pages of 65,532 bytes
            // each: with 1000 pages left it is 63,434,976 bytes, leaving about 32 pages. From 64
            // pages left, each row of 32,668 bytes grows the file by at most one page.
            const unsigned long long blob = left > 64 ? (left - 32) * (PageSize - 4) : PageSize / 2 - 100;
            const std::string insert = "INSERT INTO padding VALUES (zeroblob(" + std::to_string(blob) + "))";
            if (sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << "cannot fill " << plain << ": " << sqlite3_errmsg(raw);
                return false;
            }
        }
        // The loop stops at pages or above, so an overshoot is caught here.
        if (pageCount() != pages) {
            ADD_FAILURE() << "the image came to " << pageCount() << " pages instead of " << pages;
            return false;
        }
    }
    // The packed file: the version prefix, then the image scrambled in chunks of whole key lengths,
    // so that every chunk starts at key position 0.
    std::ifstream in(std::filesystem::u8path(plain), std::ios::binary);
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    const std::string prefix = VersionPrefixBytes(version);
    out.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    // A chunk is 20,000 whole key lengths, so every chunk starts at key position 0 and is
    // scrambled as if it were the start of the key.
    std::string chunk(static_cast<std::size_t>(ScrambleKeyLength) * 20000, '\0');
    // A short last read fails yet still leaves gcount bytes, which are scrambled and written; the
    // loop ends when nothing more is read.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const auto got = static_cast<std::uint32_t>(in.gcount());
        ScrambleBuffer(reinterpret_cast<unsigned char*>(chunk.data()), got, ScrambleKey, ScrambleKeyLength);
        out.write(chunk.data(), got);
    }
    in.close();
    // The stream is closed before the plain file is removed.
    std::filesystem::remove(std::filesystem::u8path(plain));
    if (!out.flush()) {
        ADD_FAILURE() << "cannot write " << path;
        return false;
    }
    return true;
}

const std::vector<HostileImage>& HostileImages()
{
    // Built once, on the first call. Images themselves are built only when a test calls make;
    // lambdas with no captures convert to the function pointer.
    static const std::vector<HostileImage> images = {
        {"SharedPagesInTable", HostileKind::Damaged, &SharedPagesInTable},
        {"SharedPagesInSchema", HostileKind::Damaged, &SharedPagesInSchema},
        {"UnbackedModelCount", HostileKind::Damaged, &UnbackedModelCount},
        {"SortOfHugeRows", HostileKind::Valid, &SortOfHugeRows},
        {"ManyModels", HostileKind::Valid, &ManyModels},
        {"HugeTexts", HostileKind::Valid, [] { return HugeTexts(20); }},
        {"VirtualTableVars", HostileKind::Damaged, &VirtualTableVars},
        {"UnindexedIds", HostileKind::Valid, [] { return UnindexedIds(40000); }},
        {"ManyChoices", HostileKind::Valid, [] { return ManyChoices(100000, 12); }},
        {"ManyLongChoices", HostileKind::Valid, [] { return ManyChoices(20000, 1024); }},
        {"GeneratedTitle", HostileKind::Damaged, &GeneratedTitle},
        {"GeneratedLongName", HostileKind::Damaged, &GeneratedLongName},
        {"CostlyCheckOnVars", HostileKind::Valid, &CostlyCheckOnVars},
        {"CostlyDefaultOnVars", HostileKind::Damaged, &CostlyDefaultOnVars},
        {"CostlyViewAsVars", HostileKind::Damaged, &CostlyViewAsVars},
        {"CostlyIndexOnVars", HostileKind::Damaged, &CostlyIndexOnVars},
    };
    return images;
}
