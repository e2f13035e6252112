#pragma once
// Internal to vardb: the frame every query runs in (prepare, bind, step under a work budget,
// finalize on every path). Not part of the library's interface.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "vardb/var_database.h"

namespace vardb_detail {

// Binds params in order ("?" positions 1, 2, 3, ...): integers with sqlite3_bind_int, texts with
// sqlite3_bind_text and SQLITE_TRANSIENT. False when a value does not bind.
bool BindAll(sqlite3_stmt* statement, const VarDatabase::Params& params);

// The work limit of one query (VarDatabase::OnProgress): about WorkStepsPerTick * MaxWorkTicks (10^8)
// virtual machine instructions, a few seconds. A hostile image (say a `vars` table whose ids all
// repeat, joined with a large `linkTable`, or a schema table whose pages loop) could otherwise keep a
// query busy for hours or produce billions of rows. The interrupted query ends like a failed step:
// what was gathered stands. The largest legitimate query (every variable of a 15,000-variable
// database) needs under 1% of it.
constexpr int WorkStepsPerTick = 1000;
constexpr unsigned MaxWorkTicks = 100000;  // 10^8 instructions
// The schema load on opening gets 10^6 instructions (VarDatabase::PassesQuickCheck).
constexpr unsigned MaxSchemaLoadTicks = 1000;
// The quick check of an image visits every row: a valid image needs about 0.15 to 0.35 instructions per
// byte (a 213 MB one 3.2 * 10^7), the denser its rows the more. It gets the limit of a query or one
// instruction per image byte, whichever is more, so that every valid image up to MaxImageBytes passes.
constexpr std::uint64_t ImageBytesPerCheckTick = WorkStepsPerTick;
constexpr unsigned CheckTicks(std::uint64_t imageBytes)
{
    return imageBytes / ImageBytesPerCheckTick > MaxWorkTicks ? static_cast<unsigned>(imageBytes / ImageBytesPerCheckTick)
                                                              : MaxWorkTicks;
}

// The time limits on opening, for work whose steps are few but slow. The schema load and the check of
// the schema get a second whatever the image's size: a real schema has a few rows, which take a tenth
// of a millisecond, while parsing the rows of a huge schema takes many seconds. SQLite's check of the
// image then needs about 4 ns per byte of a valid image (a dense 256 MB one about a second), so it
// gets ten times that, and at least a second. The clock also counts the time the program waits for a
// processor on a busy machine: a limit far above the real need keeps a busy moment from making a real
// database count as damaged.
constexpr std::chrono::milliseconds MaxSchemaTime{1000};
constexpr std::uint64_t ImageBytesPerCheckMillisecond = 25000;
constexpr std::chrono::milliseconds MinCheckTime{1000};
constexpr std::chrono::milliseconds CheckTime(std::uint64_t imageBytes)
{
    return std::max(MinCheckTime, std::chrono::milliseconds(imageBytes / ImageBytesPerCheckMillisecond));
}

// Leaves a reused statement ready for its next query on every path: reset, values unbound.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* toReset) : statement(toReset) {}
    ~StatementReset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement;
};

// The common frame of the query primitives: bind the values to the prepared statement, then hand
// every row to onRow while sqlite3_step gives SQLITE_ROW and onRow returns true; the statement is
// reset on every path. False when there is no statement or a value could not be bound (no row read).
template <typename OnRow>
bool RunQuery(sqlite3_stmt* statement, const VarDatabase::Params& params, OnRow&& onRow)
{
    if (!statement)
        return false;
    StatementReset reset(statement);
    if (!BindAll(statement, params))
        return false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (!onRow(statement))
            break;
    }
    return true;
}

}  // namespace vardb_detail
