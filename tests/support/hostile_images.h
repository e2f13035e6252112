#pragma once
#include <string>
#include <vector>

// Hostile variable database images, each made by hand from a valid database: what a damaged download
// or a file made to harm could hold. Images are unscrambled SQLite bytes without the version prefix
// (PackImage in tools/db_pack.h makes a file of one).

// The unscrambled image of the database that sql builds; empty when the SQL fails.
std::string UnscrambledImage(const std::string& sql);

// A small valid database: the schema, two models with a few variables, choices and defaults.
std::string ValidBaseSql();

enum class HostileKind {
    Damaged,  // refused on opening (SQLite's quick check fails, or the schema computes what is read):
              // every query gives its failure value
    Valid,    // a well-formed database that is merely extreme
};

struct HostileImage {
    const char* name;
    HostileKind kind;
    std::string (*make)();
};

// Every interior page of the models table's tree points all its children at one page of the next
// level, and the last level at one leaf: each scan or count visits that leaf fanout^depth times.
std::string SharedPagesInTable();
// The same in the schema table (page 1): loading the schema never ends.
std::string SharedPagesInSchema();
// Shared pages whose count comes to about two billion models, which the rows cannot back.
std::string UnbackedModelCount();
// Models whose long names are near a megabyte each: sorting them needs megabytes of sorter memory.
std::string SortOfHugeRows();
// 100,000 models: one name query per model is one scan of 100,000 rows each.
std::string ManyModels();
// Variables of model 1 whose titles and information texts are near a megabyte each, their units
// and choice titles hundreds of kilobytes.
std::string HugeTexts(int variables);

// vars as a virtual table of the full-text module: a row written into the schema as a file made to
// harm would hold it (no module is needed to make it, nor to refuse it). The other tables are valid.
std::string VirtualTableVars();
// The base database with so many more variables of model 1 and no key or index on vars.id: every
// lookup of one variable reads the whole table, though no single query takes long (the lists come at
// once, through an index of linkTable by variable).
std::string UnindexedIds(int variables);
// The base database with variable 1000 of model 1, which has so many choices of titleBytes each.
std::string ManyChoices(int choices, int titleBytes);

// Schemas that compute values, made as a file made to harm would hold them: the base database with the
// text of one schema entry changed (writable_schema), the stored rows as they were. SQLite's quick
// check finds nothing wrong with any of them.
// An expression of SQLite's built-in functions alone (instr, replace, hex, zeroblob) that gives value
// and takes about a quarter of a second each row (instr compares 120,000 bytes at 180,000 places).
std::string CostlyExpression(const std::string& value);
// text with its first from replaced by to; throws when from is not in it.
std::string Replaced(std::string text, const std::string& from, const std::string& to);
// The CREATE statement of a table of resources/schema.sql, without its ';'.
std::string TableText(const std::string& table);
// The base database after extraSql, then the schema text of the entry name replaced by sql.
std::string WithSchemaText(const std::string& name, const std::string& sql, const std::string& extraSql = "");
// The base database with table renamed to <table>Stored and a view of selectList from it in its place.
std::string ViewInPlaceOf(const std::string& table, const std::string& selectList = "*");
// vars.title, then models.longName a generated column of CostlyExpression.
std::string GeneratedTitle();
std::string GeneratedLongName();
// A CHECK on vars that computes CostlyExpression for each row and fails for every row.
std::string CostlyCheckOnVars();
// vars.unit with CostlyExpression as its default.
std::string CostlyDefaultOnVars();
// vars a view over its stored rows whose title computes CostlyExpression.
std::string CostlyViewAsVars();
// An index of vars on CostlyExpression of the id.
std::string CostlyIndexOnVars();

// Writes to path a valid database file (version prefix and scrambled image) whose image is exactly
// imageBytes, a multiple of 65536: the base database, with denseRows its rows as small and many as a
// database of this program has (links of variables to models, with their index) up to near the size,
// and a table of blobs that fills the rest. It is built on disk beside path and scrambled chunk by
// chunk, so no copy of the whole image is held in memory. False (with a test failure) when it cannot
// be made. The dense kind takes SQLite a while to build (about 20 s for 256 MB).
bool WriteValidDatabaseOfImageSize(const std::string& path, unsigned long long imageBytes, int version,
                                   bool denseRows = false);

// The table the tests go through (HugeTexts with 20 variables, UnindexedIds with 40,000, ManyChoices
// with 100,000 short and 20,000 of a kilobyte, and the costly schemas above).
const std::vector<HostileImage>& HostileImages();
