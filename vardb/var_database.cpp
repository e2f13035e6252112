// VarDatabase: the version prefix, opening the image in memory and the query
// primitives with PickIndexedPart and DecimalDigits.
#include "vardb/var_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "common/regular_file.h"
#include "vardb/db_file_header.h"
#include "vardb/schema_check.h"
#include "vardb/schema_text.h"
#include "vardb/scramble.h"
#include "vardb/sqlite_query.h"

namespace vardb_detail {

bool BindAll(sqlite3_stmt* statement, const VarDatabase::Params& params)
{
    int position = 1;
    for (const QueryParam& param : params) {
        int bound;
        if (param.IsText()) {
            const std::string& text = param.Text();
            if (text.size() > static_cast<std::size_t>(INT_MAX))
                return false;
            bound = sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
        } else {
            bound = sqlite3_bind_int(statement, position, param.Number());
        }
        if (bound != SQLITE_OK)
            return false;
        ++position;
    }
    return true;
}

}  // namespace vardb_detail

using vardb_detail::CheckTicks;
using vardb_detail::CheckTime;
using vardb_detail::MaxSchemaLoadTicks;
using vardb_detail::MaxSchemaTime;
using vardb_detail::MaxWorkTicks;
using vardb_detail::RunQuery;
using vardb_detail::WorkStepsPerTick;

namespace {

// Zero bytes kept behind the image: SQLite may read a few bytes past the end of a damaged image.
constexpr std::size_t ImagePadding = 20;

// Limits for a file that may be hostile (SQLite's "safe form" for untrusted databases). None of them
// touches a legitimate query of this program: its texts are short, have at most 4 values and
// 15 columns are the widest table. SQLITE_LIMIT_LIKE_PATTERN_LENGTH stays at its default: the
// pattern is the user's filter text.
constexpr struct {
    int id;
    int value;
} UntrustedLimits[] = {
    {SQLITE_LIMIT_LENGTH, 1000000},       // largest text or blob a query may produce
    {SQLITE_LIMIT_SQL_LENGTH, 100000},    // also bounds each CREATE statement of the schema
    {SQLITE_LIMIT_COLUMN, 200},
    {SQLITE_LIMIT_EXPR_DEPTH, 100},
    {SQLITE_LIMIT_COMPOUND_SELECT, 3},
    {SQLITE_LIMIT_VDBE_OP, 25000},
    {SQLITE_LIMIT_FUNCTION_ARG, 8},
    {SQLITE_LIMIT_ATTACHED, 0},
    {SQLITE_LIMIT_VARIABLE_NUMBER, 32},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 1},
};

// Connection settings made before any byte of the image is looked at.
void HardenConnection(sqlite3* db)
{
    int ignored = 0;
    // Views and triggers off: a hostile file could otherwise put its own SQL behind the table names
    // (a VIEW named vars, a trigger on a table); such a schema object now fails to be used.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &ignored);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &ignored);
    // Functions in the schema (generated columns, CHECK, index expressions) must be innocuous.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
    // No writes to the schema, no journal tricks; the image is read-only anyway.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored);
    // Our queries use no double-quoted text; a misspelt column must not become a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, &ignored);
    for (const auto& limit : UntrustedLimits)
        sqlite3_limit(db, limit.id, limit.value);
}

// Settings made on every new connection and again after the deserialize, which replaces the "main"
// pager. Sorts and other temporary tables stay in memory (under the heap limit): a sort of huge rows
// would otherwise spill into the temp folder, gigabytes of it for an image of a megabyte. CHECK
// constraints are rules for writers, which the read-only image never has: the quick check leaves
// them out, so a costly one cannot hold up the opening.
const char* const ImagePragmas[] = {
    "PRAGMA trusted_schema=OFF",
    "PRAGMA cell_size_check=ON",
    "PRAGMA mmap_size=0",
    "PRAGMA temp_store=MEMORY",
    "PRAGMA ignore_check_constraints=ON",
};

struct SqliteFree {
    void operator()(unsigned char* p) const { sqlite3_free(p); }
};
using SqliteBuffer = std::unique_ptr<unsigned char, SqliteFree>;

// The database file read in one go: its version prefix and its unscrambled image.
struct LoadedFile {
    DatabaseVersion version = -1;
    SqliteBuffer image;            // from sqlite3_malloc64: the image, then ImagePadding zero bytes
    std::int64_t imageLength = 0;  // 0 with no image
    bool tooLarge = false;         // the image is over MaxImageBytes and was not read
};

// The load of the image, for sqlite3_deserialize: "cannot open file %s\n" on standard output when
// the file cannot be opened (or is no regular file); no image (no message) for a file under 4 bytes,
// one over MaxImageBytes, a failed allocation or a short read. The file is open only inside this
// function.
LoadedFile LoadScrambledImage(const std::string& path, HeapShare& heapShare)
{
    LoadedFile loaded;
    std::uint64_t size = 0;
    const FileHandle file(OpenRegularFile(path, &size));
    if (!file) {
        std::printf("cannot open file %s\n", path.c_str());
        std::fflush(stdout);
        return loaded;
    }
    // Unbuffered: the image goes from the file straight into SQLite's buffer.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    if (!ReadVersionPrefix(file.get(), loaded.version) || size < VersionPrefixLength)
        return loaded;  // under 4 bytes: no version, no image
    const std::uint64_t imageBytes = size - VersionPrefixLength;
    if (imageBytes > MaxImageBytes) {
        loaded.tooLarge = true;
        return loaded;
    }
    const auto length = static_cast<std::uint32_t>(imageBytes);
    if (length == 0)
        return loaded;  // a 4-byte file: a version and an empty image
    // The image counts against SQLite's heap limit; the limit must make room for it first.
    heapShare.SetImageBytes(static_cast<std::int64_t>(length) + static_cast<std::int64_t>(ImagePadding));
    SqliteBuffer buffer(static_cast<unsigned char*>(sqlite3_malloc64(length + ImagePadding)));
    if (!buffer)
        return loaded;
    if (std::fread(buffer.get(), 1, length, file.get()) != length)
        return loaded;
    std::memset(buffer.get() + length, 0, ImagePadding);
    ScrambleBuffer(buffer.get(), length, ScrambleKey, ScrambleKeyLength);
    loaded.image = std::move(buffer);
    loaded.imageLength = length;
    return loaded;
}

}  // namespace

// --- the version prefix -------------------------------------------------------------------------

DatabaseVersion VarDatabase::ReadDatabaseVersion(const std::string& path)
{
    return ReadVersionPrefix(path);
}

// --- opening and closing -------------------------------------------------------------------------

VarDatabase::VarDatabase(const std::string& path)
{
    // An in-memory database whose "main" becomes the unscrambled image through sqlite3_deserialize:
    // read-only, freed by SQLite when the connection closes; the file is not read again.
    OpenHardened();
    if (!opened) {
        version = ReadDatabaseVersion(path);
        return;
    }
    LoadedFile loaded = LoadScrambledImage(path, heapShare);
    version = loaded.version;
    if (loaded.tooLarge) {
        // Not a database this program reads: refused like a connection that cannot be opened.
        connection.reset();
        opened = false;
        return;
    }
    if (!loaded.image) {
        heapShare.SetImageBytes(0);  // a failed read or allocation holds no image
        return;
    }
    // From here the buffer is SQLite's, also when the deserialize fails (it then frees it at once),
    // and an image it refuses leaves the empty database.
    sqlite3_deserialize(connection.get(), "main", loaded.image.release(), loaded.imageLength,
                        loaded.imageLength + static_cast<std::int64_t>(ImagePadding),
                        SQLITE_DESERIALIZE_READONLY | SQLITE_DESERIALIZE_FREEONCLOSE);
    for (const char* pragma : ImagePragmas) {
        StartQueryLimits();
        sqlite3_exec(connection.get(), pragma, nullptr, nullptr, nullptr);
    }
    if (!PassesQuickCheck(static_cast<std::uint64_t>(loaded.imageLength))) {
        // A damaged image: the empty database instead, which also frees the image at once.
        OpenHardened();
        heapShare.SetImageBytes(0);
    }
}

void VarDatabase::OpenHardened()
{
    statements.clear();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READONLY, nullptr);
    connection.reset(raw);  // closed by the destructor even when the open failed
    opened = rc == SQLITE_OK;
    if (!opened)
        return;
    // The work limit comes before any statement, so it also bounds the schema load of the first one.
    sqlite3_progress_handler(raw, WorkStepsPerTick, &VarDatabase::OnProgress, this);
    HardenConnection(raw);
    for (const char* pragma : ImagePragmas) {
        StartQueryLimits();
        sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr);
    }
}

int VarDatabase::OnProgress(void* self)
{
    const auto* db = static_cast<const VarDatabase*>(self);
    if (db->actionDepth > 0)
        ++db->actionTicks;
    if (++db->workTicks > db->workTickLimit || db->ActionSpent())
        return 1;
    // A monotonic clock: a change of the system time neither ends a query early nor lets it run on.
    const Clock::duration spent = Clock::now() - db->queryStart;
    return spent > db->queryTimeLimit || (db->actionDepth > 0 && db->actionTime + spent > MaxActionTime) ? 1 : 0;
}

static_assert(VarDatabase::MaxActionTicks == MaxWorkTicks, "an action may work as long as one query");

bool VarDatabase::ActionSpent() const
{
    return actionDepth > 0 && (actionTicks > MaxActionTicks || actionTime > MaxActionTime);
}

VarDatabase::Action::Action(const VarDatabase& database) : db(database)
{
    if (db.actionDepth++ == 0) {
        db.actionTicks = 0;
        db.actionTime = Clock::duration::zero();
    }
}

VarDatabase::Action::~Action()
{
    --db.actionDepth;
}

void VarDatabase::StartQueryLimits() const
{
    RestartWorkLimit(MaxWorkTicks);
    StartClock(MaxActionTime);
}

std::uint32_t VarDatabase::CheckTickLimit(std::uint64_t imageBytes)
{
    return CheckTicks(imageBytes);
}

bool VarDatabase::PassesQuickCheck(std::uint64_t imageBytes)
{
    // The schema first, on its own: parsing a schema row costs far more than the few instructions
    // that read it, so a schema table whose pages are shared (millions of rows) would take the
    // whole limit of a query for minutes. Our schema has 7 rows; this allows about 100,000.
    StartClock(MaxSchemaTime);
    RestartWorkLimit(MaxSchemaLoadTicks);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection.get(), "SELECT sql FROM sqlite_schema", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    CachedStatement schema(raw);
    // No virtual table: the program's database has none, and a module would read hostile tables of
    // its own with code that is not checked like SQLite's core.
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(schema.get())) == SQLITE_ROW) {
        if (CreatesVirtualTable(reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0))))
            return false;
    }
    if (step != SQLITE_DONE)
        return false;
    schema.reset();
    // Nothing the program or the quick check reads may be computed: the quick check would compute
    // generated columns itself, and a step of it or of a query could take seconds. Within the
    // schema's time, with work ticks of its own.
    RestartWorkLimit(MaxSchemaLoadTicks);
    if (!ReadsComputeNothing(connection.get()))
        return false;
    // SQLite's check for files from outside: it reads every page once and finds pages shared by
    // several parents, loops, bad cell sizes and counts the rows cannot back. One error is enough.
    StartClock(CheckTime(imageBytes));
    RestartWorkLimit(CheckTicks(imageBytes));
    raw = nullptr;
    sqlite3_prepare_v2(connection.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr);
    CachedStatement statement(raw);
    const bool answered = statement && sqlite3_step(statement.get()) == SQLITE_ROW;
    checkTicks = workTicks;
    if (!answered)
        return false;
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const bool ok = answer && std::strcmp(answer, "ok") == 0;
    return ok && sqlite3_step(statement.get()) == SQLITE_DONE;
}

VarDatabase::~VarDatabase() = default;

void VarDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

sqlite3_stmt* VarDatabase::Prepared(const char* sql) const
{
    // Each query (its prepare, which may load the schema, and its steps) gets the whole work and time
    // limits; its clock starts here even when it does not run, so Run counts no time of the window.
    StartQueryLimits();
    if (!connection || !sql || ActionSpent())
        return nullptr;
    auto found = statements.find(sql);
    if (found != statements.end())
        return found->second.get();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(connection.get(), sql, -1, &raw, nullptr);
    CachedStatement statement(raw);
    if (rc != SQLITE_OK || !statement)
        return nullptr;  // not kept: a text that does not prepare is tried again next time
    // The program asks a few dozen fixed query texts; the bound only guards against callers that
    // make up texts of their own.
    if (statements.size() >= MaxCachedStatements)
        statements.clear();
    return statements.emplace(sql, std::move(statement)).first->second.get();
}

void VarDatabase::ConnectionCloser::operator()(sqlite3* db) const
{
    // The handle's own statements are finalized before this (the cache goes first). Any other
    // statement on the connection belongs to SQLite or a module, which finalizes it itself while
    // closing: finalizing it here as well would free it twice. close_v2 never leaves the connection
    // open, whatever is left.
    sqlite3_close_v2(db);
}

// --- query primitives ---------------------------------------------------------------------------

template <typename OnRow>
void VarDatabase::Run(const char* sql, const Params& params, OnRow&& onRow) const
{
    RunQuery(Prepared(sql), params, std::forward<OnRow>(onRow));
    if (actionDepth > 0)
        actionTime += Clock::now() - queryStart;
}

std::int64_t VarDatabase::QueryInt(const char* sql, const Params& params, int column) const
{
    bool any = false;
    std::uint64_t total = 0;  // unsigned: wraps instead of overflowing (it cannot in practice)
    Run(sql, params, [&](sqlite3_stmt* statement) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            // sqlite3_column_int keeps the low 32 bits of a larger integer.
            const std::int64_t cell = sqlite3_column_int(statement, column);
            total += static_cast<std::uint64_t>(cell);
            any = true;
        }
        return true;
    });
    return any ? static_cast<std::int64_t>(total) : -1;
}

namespace {

// The slots of a list primitive asked for n: one per row read, padded up to n, but padded past the
// rows read only up to PaddedSlots. So a failed query still gives its n empty slots, while a count
// that the rows cannot back (two billion, say) never becomes an allocation of gigabytes.
std::size_t ListSlots(std::int32_t n, std::size_t rowsRead)
{
    const std::size_t bound = std::max(rowsRead, static_cast<std::size_t>(VarDatabase::PaddedSlots));
    return std::min(static_cast<std::size_t>(n), bound);
}

}  // namespace

std::vector<std::int32_t> VarDatabase::QueryIntList(const char* sql, const Params& params, std::int32_t n,
                                                   int column) const
{
    std::vector<std::int32_t> slots;
    if (n <= 0)
        return slots;
    // Slots that no integer cell reaches hold -1: a missing
    // id or model number, which the per-variable queries answer without a query.
    std::size_t rowsRead = 0;
    Run(sql, params, [&](sqlite3_stmt* statement) {
        ++rowsRead;
        if (sqlite3_column_type(statement, column) != SQLITE_INTEGER)
            return true;
        if (slots.size() == static_cast<std::size_t>(n))
            return false;  // all n slots filled and another integer cell arrived
        slots.push_back(sqlite3_column_int(statement, column));
        return true;
    });
    slots.resize(std::max(slots.size(), ListSlots(n, rowsRead)), -1);
    return slots;
}

namespace {

// The byte filter of QueryText: every byte from 0x80 up except 0xB0 is deleted; the byte that moves into
// the deleted position is not examined itself.
void FilterBytes(std::string& text)
{
    std::size_t out = 0;
    std::size_t in = 0;
    const std::size_t size = text.size();
    while (in < size) {
        const auto byte = static_cast<unsigned char>(text[in]);
        if (byte >= 0x80 && byte != 0xB0) {
            ++in;  // deleted
            if (in < size)
                text[out++] = text[in++];  // moved into the deleted position, kept unexamined
        } else {
            text[out++] = text[in++];
        }
    }
    text.resize(out);
}

}  // namespace

std::optional<std::string> VarDatabase::QueryText(const char* sql, const Params& params, int column) const
{
    return QueryText(sql, params, column, std::string::npos);
}

std::optional<std::string> VarDatabase::QueryText(const char* sql, const Params& params, int column,
                                                  std::size_t maxBytes) const
{
    std::optional<std::string> result;
    Run(sql, params, [&](sqlite3_stmt* statement) {
        if (sqlite3_column_type(statement, column) != SQLITE_TEXT)
            return true;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (!text)
            return true;
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        result.emplace(text, strnlen(text, std::min(length, maxBytes)));  // up to the terminating zero
        return false;
    });
    if (result)
        FilterBytes(*result);
    return result;
}

std::vector<std::string> VarDatabase::QueryTextList(const char* sql, const Params& params, std::int32_t n,
                                                   int column) const
{
    return QueryTextList(sql, params, n, column, std::string::npos);
}

std::vector<std::string> VarDatabase::QueryTextList(const char* sql, const Params& params, std::int32_t n,
                                                   int column, std::size_t maxBytes) const
{
    std::vector<std::string> slots;
    if (n <= 0)
        return slots;
    std::size_t rowsRead = 0;
    Run(sql, params, [&](sqlite3_stmt* statement) {
        ++rowsRead;
        if (sqlite3_column_type(statement, column) != SQLITE_TEXT)
            return true;
        if (slots.size() == static_cast<std::size_t>(n))
            return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        if (text && text[0] != '\0')
            slots.emplace_back(text, strnlen(text, std::min(length, maxBytes)));  // no byte filter
        return true;
    });
    slots.resize(std::max(slots.size(), ListSlots(n, rowsRead)));  // slots left over stay empty texts
    return slots;
}

std::optional<std::string> VarDatabase::PickIndexedPart(const char* text, const char* name)
{
    if (!text)
        return std::nullopt;
    const char* open = name ? std::strchr(name, '[') : nullptr;
    const char* close = name ? std::strchr(name, ']') : nullptr;
    if (!open || !close || close - open != 2)
        return std::string(text);
    const char digit = open[1];
    const int index = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    const char* part = text;
    for (int skipped = 0; skipped < index; ++skipped) {
        const char* bar = std::strchr(part, '|');
        if (!bar)
            break;
        part = bar + 1;
    }
    const char* end = std::strchr(part, '|');
    return end ? std::string(part, end) : std::string(part);
}

int DecimalDigits(std::int32_t n)
{
    int digits = n < 0 ? 2 : 1;  // the minus sign and the last digit
    std::int64_t magnitude = n < 0 ? -static_cast<std::int64_t>(n) : n;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}
