#pragma once
// Internal to vardb: the frame every query runs in (prepare, bind, step under a work budget,
// finalize on every path). Not part of the library's interface.
#include <sqlite3.h>

#include <memory>

#include "vardb/var_database.h"

namespace vardb_detail {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Prepares sql on db and binds params in order ("?" positions 1, 2, 3, ...): integers with
// sqlite3_bind_int, texts with sqlite3_bind_text and SQLITE_TRANSIENT. Null when db is null, the
// text does not prepare (or holds no statement) or a value does not bind.
Statement PrepareBound(sqlite3* db, const char* sql, const VarDatabase::Params& params);

// While it lives, a statement on db is interrupted once it has run about StepsPerTick * MaxQueryTicks
// (10^8) virtual machine instructions, a few seconds: a hostile image (say a `vars` table whose ids all
// repeat, joined with a large `linkTable`) could otherwise keep a query busy for hours or produce
// billions of rows. The interrupted query ends like a failed step (Part 1.103: what was gathered stands).
// The largest legitimate query (every variable of a 15,000-variable database) needs under 1% of it.
class StepBudget {
public:
    explicit StepBudget(sqlite3* db);
    ~StepBudget();
    StepBudget(const StepBudget&) = delete;
    StepBudget& operator=(const StepBudget&) = delete;

private:
    static int Tick(void* self);
    sqlite3* db;
    unsigned ticks = 0;
};

constexpr int StepsPerTick = 1000;
constexpr unsigned MaxQueryTicks = 100000;  // 10^8 instructions

// The common frame of the query primitives (Part 1.103): prepare and bind, then hand every row to
// onRow while sqlite3_step gives SQLITE_ROW and onRow returns true; the statement is finalized on
// every path. False when the statement could not be prepared or bound (no row was read).
template <typename OnRow>
bool RunQuery(sqlite3* db, const char* sql, const VarDatabase::Params& params, OnRow&& onRow)
{
    Statement statement = PrepareBound(db, sql, params);
    if (!statement)
        return false;
    StepBudget budget(db);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        if (!onRow(statement.get()))
            break;
    }
    return true;
}

}  // namespace vardb_detail
