#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vardb/heap_share.h"
#include "vardb/query_param.h"
#include "vardb/types.h"

struct sqlite3;
struct sqlite3_stmt;

// The read-only handle of the variable database. The file is read once, unscrambled in memory and
// served to SQLite from there; the file on disk is never touched again, so it can be replaced while
// the handle lives. A missing, short or damaged file opens as an empty database on which every
// query gives its failure value (null text, -1, false, empty list); so does an image that fails
// SQLite's quick check or does not finish it within the work limit.
//
// A file whose image is over MaxImageBytes (vardb/db_file_header.h) is not read at all: the handle
// is not open then (IsOpen false).
//
// The file may be hostile, so every statement runs under a work limit (the schema load included),
// and so does every user action as a whole (Action); each limit also holds a time limit. A schema
// that computes what the program reads counts as damaged (vardb/schema_check.h). Temporary storage
// stays in memory and SQLite's heap is capped (vardb/heap_share.h).
//
// Texts: std::nullopt is "no text"; an empty string is an empty text.
// Text arguments that may be null are const char*.
class VarDatabase {
public:
    explicit VarDatabase(const std::string& path);
    ~VarDatabase();
    VarDatabase(const VarDatabase&) = delete;
    VarDatabase& operator=(const VarDatabase&) = delete;

    bool IsOpen() const { return opened; }
    // The version prefix read when the handle was made (-1 when there was none).
    DatabaseVersion Version() const { return version; }

    // The work ticks (see OnProgress) the check of the image took when the handle was made, and the
    // most it may take for an image of imageBytes: every valid image up to MaxImageBytes needs far less.
    std::uint32_t CheckTicksUsed() const { return checkTicks; }
    static std::uint32_t CheckTickLimit(std::uint64_t imageBytes);

    // The version prefix of a file as it is on disk now: -1 when it cannot be read or is under 4 bytes.
    static DatabaseVersion ReadDatabaseVersion(const std::string& path);

    // One user action (a start-up, a model switch, a filter, a highlight, a move, a save, an export):
    // while an Action lives, the queries of the handle together get the work and time limits of one
    // query, so thousands of cheap queries stop as soon as one slow query would. Once either is
    // spent, every further query of the action fails at once with its failure value. Actions nest:
    // an inner one draws from the outer one's budget.
    class Action {
    public:
        explicit Action(const VarDatabase& database);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;
        // True once the budget is spent: some query of the action failed for that alone.
        bool Spent() const { return db.ActionSpent(); }

    private:
        const VarDatabase& db;
    };
    // The budget of an action in work ticks (see OnProgress), the limit of one query, and what the
    // current (or last) action has used of it.
    static constexpr std::uint32_t MaxActionTicks = 100000;
    std::uint32_t ActionTicksUsed() const { return actionTicks; }
    // The time the queries of an action may take together, and one query outside an action, and what
    // the queries of the current (or last) action have taken. Only the time inside the queries counts,
    // not the window's work between them. Work ticks bound the steps; this bounds steps that are few
    // but slow. The heaviest action on the large benchmark database, the export of its largest model,
    // takes about a twentieth of it in a release build (and half of it in a debug build with sanitizers).
    static constexpr std::chrono::milliseconds MaxActionTime{2000};
    std::chrono::steady_clock::duration ActionTimeUsed() const { return actionTime; }

    // --- query primitives -------------------------------------------------------------------
    using Params = std::vector<QueryParam>;
    // Sum of the integer cells of the column (each read as 32-bit); -1 when there was none.
    std::int64_t QueryInt(const char* sql, const Params& params, int column) const;
    // n slots (none for n <= 0): the integer cells of the column in row order, at most n of them;
    // slots that no integer cell reached hold -1. A count that the rows cannot back is not taken on
    // trust: there are never more slots than rows read or PaddedSlots, whichever is more.
    std::vector<std::int32_t> QueryIntList(const char* sql, const Params& params, std::int32_t n, int column) const;
    // The first text cell of the column, after the byte filter.
    std::optional<std::string> QueryText(const char* sql, const Params& params, int column) const;
    // The same, but of the cell's text only the first maxBytes bytes are copied and filtered.
    std::optional<std::string> QueryText(const char* sql, const Params& params, int column, std::size_t maxBytes) const;
    // n slots: the non-empty text cells in row order (no byte filter), the rest empty strings
    // (as many slots as QueryIntList would give).
    std::vector<std::string> QueryTextList(const char* sql, const Params& params, std::int32_t n, int column) const;
    // The same, but of each text only the first maxBytes bytes are copied.
    std::vector<std::string> QueryTextList(const char* sql, const Params& params, std::int32_t n, int column,
                                           std::size_t maxBytes) const;

    // The '|'-separated part of text that an index like "BT1[2]" in name selects; null for null text.
    static std::optional<std::string> PickIndexedPart(const char* text, const char* name);

    // Slots a list primitive fills up to n even when fewer rows arrive (a failed query, say).
    static constexpr std::int32_t PaddedSlots = 1024;
    // Title, Info, Unit, ModelName and the titles of Choices read at most this many bytes of their texts
    // (and of the variable's name) and give at most this many: the longest real texts are a few
    // hundred bytes, while copying megabyte texts for a list and measuring and drawing them in a
    // window take minutes.
    static constexpr std::size_t MaxShownTextBytes = 4096;
    // The Models menu asks one name query per model, each a scan of the models table; ModelIds lists
    // at most as many models as keep (models listed) x (rows of the table) within this bound.
    static constexpr std::int64_t MaxModelMenuRowVisits = 20000000;

    // --- variable queries (column names are the program's own, never user input) --------------
    std::optional<std::string> VarTextByName(const char* column, const char* name) const;
    std::optional<std::string> InfoByName(const char* name) const;
    std::optional<std::string> TitleByName(const char* name) const;
    std::optional<std::string> DescByName(const char* name) const;
    std::optional<std::string> VarText(const char* column, VariableId id) const;
    std::optional<std::string> Unit(VariableId id) const;
    std::optional<std::string> Desc(VariableId id) const;
    std::optional<std::string> VarName(VariableId id) const;
    std::optional<std::string> Info(VariableId id) const;
    std::optional<std::string> Title(VariableId id) const;

    VariableId VarIdByName(const char* name) const;
    std::int64_t VarInt(const char* column, VariableId id) const;
    std::int32_t Step(VariableId id) const;
    std::int32_t Divisor(VariableId id) const;
    std::int64_t MaxValue(VariableId id) const;
    std::int64_t MinValue(VariableId id) const;
    std::int64_t DefValue(VariableId id) const;
    SizeCode VarSizeCode(VariableId id) const;
    bool IsSetable(VariableId id) const;
    bool IsLoggable(VariableId id) const;

    std::int64_t DefaultValue(const char* column, std::int32_t type, const char* name) const;
    std::int64_t DefaultStep(std::int32_t type, const char* name) const;
    std::int64_t DefaultDiv(std::int32_t type, const char* name) const;
    std::int64_t DefaultDef(std::int32_t type, const char* name) const;
    std::int64_t DefaultMax(std::int32_t type, const char* name) const;
    std::int64_t DefaultMin(std::int32_t type, const char* name) const;

    bool HasValidRange(VariableId id) const;
    bool MatchesFilter(VariableId id, const char* text) const;
    // The choices ordered by value, at most maxChoices of them (the first by value): the number
    // gathered, or -1 when the count fails; titles and values are set only when it is above 0.
    static constexpr std::int32_t MaxChoices = 1024;
    std::int32_t Choices(VariableId id, std::vector<std::string>& titles, std::vector<std::int32_t>& values,
                         std::int32_t maxChoices = MaxChoices) const;

    // --- models and variable lists ------------------------------------------------------------
    ModelNumber FirstModelId() const;
    // The model numbers ordered by long name; ids is always set. With more models than
    // MaxModelMenuRowVisits allows, the first of them by long name.
    std::int32_t ModelIds(std::vector<ModelNumber>& ids) const;
    bool ModelExists(ModelNumber model) const;
    std::optional<std::string> ModelName(ModelNumber model) const;
    bool IsInModel(VariableId variable, ModelNumber model) const;

    // Each returns the count (-1 when the count fails) and sets ids to the listed variables.
    // filter must not be null: the empty text matches every listed title.
    std::int32_t FindSetable(std::vector<VariableId>& ids, ModelNumber model, const char* filter, std::int32_t maxSize) const;
    std::int32_t ListSetable(std::vector<VariableId>& ids, ModelNumber model, std::int32_t maxSize) const;
    std::int32_t FindLoggable(std::vector<VariableId>& ids, ModelNumber model, const char* filter, std::int32_t maxSize) const;
    std::int32_t ListLoggable(std::vector<VariableId>& ids, ModelNumber model, std::int32_t maxSize) const;
    std::int32_t FindAny(std::vector<VariableId>& ids, ModelNumber model, const char* filter, std::int32_t maxSize) const;
    std::int32_t ListAny(std::vector<VariableId>& ids, ModelNumber model, std::int32_t maxSize) const;

private:
    // The work limit: SQLite calls OnProgress every WorkStepsPerTick virtual machine instructions of
    // any statement on the connection, the schema load inside a prepare included; Prepared restarts
    // the count for each query, so one query (prepare and steps) gets MaxWorkTicks ticks. It also
    // reads the clock and stops a query that has taken longer than its time limit, or than what is
    // left of its action's.
    static int OnProgress(void* self);
    using Clock = std::chrono::steady_clock;
    void RestartWorkLimit(std::uint32_t ticks) const
    {
        workTicks = 0;
        workTickLimit = ticks;
    }
    void StartClock(Clock::duration limit) const
    {
        queryStart = Clock::now();
        queryTimeLimit = limit;
    }
    void StartQueryLimits() const;  // the work and time limits of one query
    mutable std::uint32_t workTicks = 0;
    mutable std::uint32_t workTickLimit = 0;
    mutable Clock::time_point queryStart{};
    mutable Clock::duration queryTimeLimit{};
    // The open actions, and the ticks and the query time the outermost one has used.
    mutable int actionDepth = 0;
    mutable std::uint32_t actionTicks = 0;
    mutable Clock::duration actionTime{};
    bool ActionSpent() const;
    // One query: Prepared, then its rows to onRow (vardb_detail::RunQuery); its time counts for the action.
    template <typename OnRow>
    void Run(const char* sql, const Params& params, OnRow&& onRow) const;

    // Opens the connection on an empty in-memory database with every setting for a hostile file.
    void OpenHardened();
    // The schema load (under a small work limit of its own), which must create no virtual table and
    // compute nothing that is read (vardb/schema_check.h), then PRAGMA quick_check under a limit that
    // grows with the image, each within its time limit: true when all finish and the check reports "ok".
    bool PassesQuickCheck(std::uint64_t imageBytes);

    // This handle's share of SQLite's heap limit; it outlives the connection, whose image it covers.
    HeapShare heapShare;

    // Finalizes any statement still open, then closes the connection (which frees the image).
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, ConnectionCloser> connection;
    bool opened = false;
    DatabaseVersion version = -1;
    std::uint32_t checkTicks = 0;

    // Prepared statements by query text, reset after every query and reused: preparing costs more
    // than running these short queries (a title is two of them). Declared after the connection, so
    // they are finalized before it closes.
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using CachedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    static constexpr std::size_t MaxCachedStatements = 64;
    sqlite3_stmt* Prepared(const char* sql) const;
    mutable std::unordered_map<std::string, CachedStatement> statements;
};

// Characters of n in decimal, the minus sign included.
int DecimalDigits(std::int32_t n);
