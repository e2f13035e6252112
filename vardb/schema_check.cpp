#include "vardb/schema_check.h"

#include <sqlite3.h>

#include <memory>

#include "vardb/schema_text.h"

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// The tables the program reads, for "name COLLATE NOCASE IN ...": SQLite finds a table by its name
// in any ASCII letter case, as NOCASE compares.
#define ZERLA_PROGRAM_TABLES "('vars', 'models', 'linkTable', 'defaults', 'choices')"

// Each column of each table: whether it is one of the program's tables, the column's hidden kind
// (0 a stored column, 2 and 3 generated ones) and its default as written.
const char* const ColumnsQuery =
    "SELECT s.name COLLATE NOCASE IN " ZERLA_PROGRAM_TABLES ", c.hidden, c.dflt_value"
    " FROM sqlite_schema AS s, pragma_table_xinfo(s.name, 'main') AS c WHERE s.type = 'table'";

// Any row is a schema object that computes what the program reads.
const char* const ComputingObjectQueries[] = {
    // A view in place of a table: its SQL would run at every read.
    "SELECT 1 FROM sqlite_schema WHERE type = 'view' AND name COLLATE NOCASE IN " ZERLA_PROGRAM_TABLES " LIMIT 1",
    // An index column that is an expression (cid -2).
    "SELECT 1 FROM sqlite_schema AS s, pragma_index_list(s.name, 'main') AS i, pragma_index_xinfo(i.name, 'main') AS c"
    " WHERE s.type = 'table' AND s.name COLLATE NOCASE IN " ZERLA_PROGRAM_TABLES " AND c.cid = -2 LIMIT 1",
};

#undef ZERLA_PROGRAM_TABLES

using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    return Statement(raw);
}

bool ColumnsComputeNothing(sqlite3* connection)
{
    const Statement columns = Prepare(connection, ColumnsQuery);
    if (!columns)
        return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (sqlite3_column_int(columns.get(), 1) != 0)
            return false;  // generated (or hidden, which only a virtual table has)
        const bool programTable = sqlite3_column_int(columns.get(), 0) != 0;
        const auto* defaultText = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
        if (programTable && defaultText && !IsLiteralDefault(defaultText))
            return false;
    }
    return step == SQLITE_DONE;
}

}  // namespace

bool ReadsComputeNothing(sqlite3* connection)
{
    if (!ColumnsComputeNothing(connection))
        return false;
    for (const char* sql : ComputingObjectQueries) {
        const Statement objects = Prepare(connection, sql);
        if (!objects || sqlite3_step(objects.get()) != SQLITE_DONE)
            return false;
    }
    return true;
}
