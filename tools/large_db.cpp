/*
 * Generates the SQL for the benchmark database: the schema text, then models, variables with their
 * choices, model links and type defaults, inside one transaction. Each generator seeds its own
 * Prng with a fixed value, so the output is the same on every run and one generator's draws never
 * shift another's. RowWriter gathers the rows into multi-row INSERT statements.
 */
#include "tools/large_db.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// With FirstVariableId these give ids 40000 to 54999; AddLinks gives BiggestModel two of every
// five, 6000 variables.
constexpr int VariableCount = 15000;
constexpr int ModelCount = 40;
constexpr ModelNumber BiggestModel = 17;
constexpr VariableId FirstVariableId = 40000;
constexpr int SharedVariables = 200;  // the first variables belong to every model
constexpr int RowsPerInsert = 500;

// xorshift64*: small, fast and the same on every platform, unlike std::rand.
class Prng {
public:
    // A zero seed would stay zero forever, since every shift of 0 is 0.
    explicit Prng(std::uint64_t seed) : state(seed) {}
    std::uint32_t Next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<std::uint32_t>((state * 2685821657736338717ULL) >> 32);
    }
    // n must not be 0. Percent(3) is true when Below(100) gives 0, 1 or 2, three chances in 100.
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }
    bool Percent(std::uint32_t p) { return Below(100) < p; }
    // N is deduced from the array, also from a braced list as in AddVariables, so entries can be
    // added without a count.
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) { return items[Below(N)]; }

private:
    std::uint64_t state;
};

struct Quantity {
    const char* word;
    const char* code;  // name prefix
    const char* unit;
    int div;
    int size;
    long long min, max, def;
    bool setting;  // usually writable
    bool enumerated;
};

const Quantity Quantities[] = {
    {"temp.", "BT", "\xC2\xB0" "C", 10, 2, -500, 1000, 0, false, false},
    {"set point", "SP", "\xC2\xB0" "C", 10, 2, 50, 700, 200, true, false},
    {"pressure", "BP", "bar", 10, 2, 0, 400, 0, false, false},
    {"speed", "GP", "%", 1, 5, 0, 100, 50, false, false},
    {"frequency", "FQ", "Hz", 10, 6, 0, 1200, 0, false, false},
    {"flow", "BF", "l/min", 10, 6, 0, 1000, 0, false, false},
    {"energy", "EM", "kWh", 10, 8, 0, 999999999, 0, false, false},
    {"power", "EP", "kW", 100, 6, 0, 5000, 0, false, false},
    {"operating time", "RT", "h", 1, 8, 0, 9999999, 0, false, false},
    {"current", "BE", "A", 10, 6, 0, 500, 0, false, false},
    {"starts", "CS", "", 1, 8, 0, 999999, 0, false, false},
    {"mode", "MO", "", 1, 1, 0, 5, 0, true, true},
    {"status", "ST", "", 1, 5, 0, 7, 0, false, true},
    {"delay", "DL", "min", 1, 6, 0, 600, 30, true, false},
    {"hysteresis", "HY", "\xC2\xB0" "C", 10, 5, 10, 100, 30, true, false},
};

const char* const Subjects[] = {
    "Supply line", "Return line", "Hot water top", "Hot water charging", "Outdoor", "Room", "Brine in", "Brine out",
    "Condenser", "Evaporator", "Suction gas", "Discharge", "Liquid line", "Pool", "Exhaust air", "Extract air",
    "Circulation pump", "Charge pump", "Brine pump", "Compressor", "Immersion heater", "Shunt valve",
    "Solar panel", "Buffer tank", "Cooling circuit", "Heating circuit", "Ventilation", "Defrost", "Inverter",
    "Fan", "Additional heat", "Underfloor circuit",
};

// Three empty entries make no qualifier the likeliest pick, 3 chances in 11.
const char* const Qualifiers[] = {"", "", "", " avg", " max", " min", " calc.", " EB101", " EB102", " S2", " (1h)"};

const char* const ChoiceTitles[] = {
    "Aus", "Ein", "Auto", "Heizung", "K\xC3\xBChlen", "Warmwasser", "Manuell", "Pool", "L\xC3\xBC" "ftung",
    "St\xC3\xB6rung", "Bereit", "Abtauen", "Sommer", "Winter",
};

const char* const SeriesNames[] = {
    "Terravia", "Aquatherm", "Polaris", "Nordvind", "Calora", "Fjellbrand", "Solstrom", "Vintergard",
};

const char* const ModelKinds[] = {
    "Ground Source", "Air/Water", "Exhaust Air", "Air/Water Split", "Ground Source PC", "Hybrid",
};

// Doubles each single quote for an SQL literal: it's becomes 'it''s'.
std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// Multi-row INSERT statements of at most RowsPerInsert rows each.
class RowWriter {
public:
    RowWriter(std::string& output, const char* tableName) : sql(output), table(tableName) {}
    // Only the closing semicolon of the last open statement is added here, so the writer must be
    // gone before anything else is appended to its text.
    ~RowWriter()
    {
        if (rows > 0)
            sql += ";\n";
    }
    void Add(const std::string& values)
    {
        // The 501st row closes the first statement and opens a new INSERT.
        if (rows == RowsPerInsert) {
            sql += ";\n";
            rows = 0;
        }
        sql += rows == 0 ? std::string("INSERT INTO ") + table + " VALUES\n(" : std::string(",\n(");
        sql += values;
        sql += ')';
        ++rows;
    }

private:
    std::string& sql;
    const char* table;
    int rows = 0;
};

// Reads the whole file named by ZERLA_SCHEMA_FILE, bytes unchanged; a file that cannot be read
// gives an empty text.
std::string ReadSchema()
{
    std::ifstream in(ZERLA_SCHEMA_FILE, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Four consecutive variables in every group of 32 share their title and information texts; the index
// in their names picks their part, as the maker does for the climate systems 1 to 4.
bool InIndexedGroup(int i) { return i % 32 < 4; }

// Choice rows go to their own text, appended after the block so that every vars statement comes
// before any choices statement; the block ends both writers first, closing their last statements.
void AddVariables(std::string& sql)
{
    Prng rng(0x5A45524C41ULL);
    std::string choicesSql;
    {
        RowWriter vars(sql, "vars");
        RowWriter choices(choicesSql, "choices");
        const Quantity* q = nullptr;
        std::string subject, groupTitle, groupInfo;
        for (int i = 0; i < VariableCount; ++i) {
            const VariableId id = FirstVariableId + i;
            const bool grouped = InIndexedGroup(i);
            // Ungrouped variables draw a fresh quantity and subject each; a group of four draws
            // once at its first member, so all four share them.
            if (!grouped || i % 32 == 0) {
                q = &rng.Pick(Quantities);
                subject = rng.Pick(Subjects);
            }
            std::string name = std::string(q->code) + std::to_string(i + 1);
            std::string title = subject + " " + q->word + rng.Pick(Qualifiers);
            std::string info = subject + " " + q->word + (q->setting ? ", chosen at installation; " : ", as read by ") + name + ".";
            if (grouped) {
                if (i % 32 == 0) {
                    groupTitle = groupInfo = "";
                    for (int part = 1; part <= 4; ++part) {
                        groupTitle += (part > 1 ? "|" : "") + title + " S" + std::to_string(part);
                        groupInfo += (part > 1 ? "|" : "") + info + " Climate system " + std::to_string(part) + ".";
                    }
                }
                // For i 33 the name is the code, 33 and [1]; all four members carry the number of
                // the first, i - i % 32 + 1.
                name = std::string(q->code) + std::to_string(i - i % 32 + 1) + "[" + std::to_string(i % 32) + "]";
                title = groupTitle;
                info = groupInfo;
            }
            if (rng.Percent(3))
                info += rng.Percent(50) ? " Counts from the last reset; not saved." : " Shown as \"--\" when no sensor is fitted.";
            if (rng.Percent(1))
                title = rng.Percent(50) ? "Title Missing" : (rng.Percent(50) ? "TITLE MISSING" : "");

            // About 2% of variables get a size from this list instead of their quantity's.
            const int size = rng.Percent(2) ? rng.Pick({3, 10, 20, 21, 30}) : q->size;
            const int div = rng.Percent(1) ? 0 : q->div;
            // i of 7, 2507, 5007, 7507, 10007 and 12507: six variables get the largest 32-bit
            // unsigned value as their maximum.
            const long long max = (i % 2500 == 7) ? 4294967295LL : q->max;
            // validVar is 0 to 3; bit 0 is set for about 5%, and the list queries of VarDatabase
            // leave such rows out.
            const int validVar = 2 * static_cast<int>(rng.Below(2)) + (rng.Percent(5) ? 1 : 0);

            // Settings are written and sometimes logged; readings are logged, some also written, a few neither.
            int setable = 0, loggable = 1;
            // With mode 0 to 99: a setting is also logged below 40; a reading is writable and
            // logged below 15, neither from 15 to 19, and only logged from 20.
            const std::uint32_t mode = rng.Below(100);
            if (q->setting)
                setable = 1, loggable = mode < 40 ? 1 : 0;
            else if (mode < 15)
                setable = 1;
            else if (mode < 20)
                loggable = 0;

            // Values are positional, in the column order of the vars table; about 30% of rows get
            // the subject as the fifth value.
            vars.Add(std::to_string(id) + "," + Quoted(name) + "," + Quoted(title) + "," + Quoted(info) + "," +
                     Quoted(rng.Percent(30) ? subject : "") + "," + Quoted(q->unit) + ",1," + std::to_string(div) + "," +
                     std::to_string(q->min) + "," + std::to_string(max) + "," + std::to_string(q->def) + "," +
                     std::to_string(size) + "," + std::to_string(validVar) + "," + std::to_string(setable) + "," +
                     std::to_string(loggable));

            // 2 to 6 consecutive titles, wrapping at the end of ChoiceTitles: with its 14 entries,
            // first 13 and count 3 give entries 13, 0 and 1.
            if (q->enumerated) {
                constexpr std::uint32_t titles = sizeof ChoiceTitles / sizeof ChoiceTitles[0];
                const int count = 2 + static_cast<int>(rng.Below(5));
                const std::uint32_t first = rng.Below(titles);
                for (int v = 0; v < count; ++v)
                    choices.Add(std::to_string(id) + "," + std::to_string(v) + "," + Quoted(ChoiceTitles[(first + v) % titles]));
            }
        }
    }
    sql += choicesSql;
}

void AddModels(std::string& sql)
{
    Prng rng(0x4D4F44454CULL);
    RowWriter models(sql, "models");
    for (ModelNumber m = 1; m <= ModelCount; ++m) {
        const int capacity = 5 + static_cast<int>(rng.Below(36));
        models.Add(std::to_string(m) + "," +
                   Quoted(std::string("Zerla ") + rng.Pick(SeriesNames) + " " + std::to_string(capacity) + " kW " +
                          rng.Pick(ModelKinds) + " (" + std::to_string(m) + ")"));
    }
}

// The biggest model takes two variables of every five; every other model takes the shared variables and a
// window of the rest, the windows spread so that every variable belongs to some model.
void AddLinks(std::string& sql)
{
    Prng rng(0x4C494E4BULL);
    RowWriter links(sql, "linkTable");
    const int rest = VariableCount - SharedVariables;
    int other = 0;
    for (ModelNumber m = 1; m <= ModelCount; ++m) {
        std::vector<int> members;
        if (m == BiggestModel) {
            for (int i = 0; i < VariableCount; ++i)
                if (i % 5 < 2)
                    members.push_back(i);
        } else {
            for (int i = 0; i < SharedVariables; ++i)
                members.push_back(i);
            // Starts step by 14800 / 39, about 379, below the shortest window of 400, so windows
            // overlap and the last, from 14420, wraps past the end. A window is shorter than rest,
            // so no link repeats within a model.
            const int start = other++ * rest / (ModelCount - 1);
            const int length = 400 + static_cast<int>(rng.Below(1900));
            for (int k = 0; k < length; ++k)
                members.push_back(SharedVariables + (start + k) % rest);
        }
        for (int i : members)
            links.Add(std::to_string(FirstVariableId + i) + "," + std::to_string(m));
    }
}

// Limits of the types that Modbus cannot carry, one row per type.
void AddDefaults(std::string& sql)
{
    const char* const typeNames[] = {"date", "time", "text", "ipv4", "mac", "bitfield", "schedule",
                                     "version", "serial", "alarmlog", "curve", "counter64", "float"};
    RowWriter defaults(sql, "defaults");
    // Types 20 to 32 index typeNames from 0; div is 10 for 21, 24, 27 and 30, and the maximum runs
    // from 1000 for type 20 to 13000 for 32.
    for (int type = 20; type <= 32; ++type)
        defaults.Add(std::to_string(type) + "," + Quoted(typeNames[type - 20]) + ",1," +
                     std::to_string(type % 3 == 0 ? 10 : 1) + ",0," + std::to_string(1000 * (type - 19)) + ",0");
}

}  // namespace

std::string LargeDatabaseSql()
{
    std::string sql = ReadSchema();
    // 6 << 20 is 6 MiB reserved at once so the many appends rarely reallocate.
    sql.reserve(6 << 20);
    sql += "\nBEGIN;\n";
    AddModels(sql);
    AddVariables(sql);
    AddLinks(sql);
    AddDefaults(sql);
    sql += "COMMIT;\n";
    return sql;
}

// A constant; AddLinks links 6000 variables to it, while a window model gets at most 200 + 2299.
ModelNumber LargestModelNumber() { return BiggestModel; }
