// Per-variable queries of VarDatabase: texts and numbers of one variable by id or name,
// the per-type defaults, the range check, the filter test and the enumerated choices.
#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "vardb/var_database.h"

namespace {

// Column arguments become part of a query text. They come from the program's own text, but an
// arbitrary string must still never become SQL: only a column name of the table is taken (in any
// letter case, written into the query as spelt here); anything else behaves like a failed query.
const char* const VarsColumns[] = {"id",  "name", "title", "info", "desc",     "unit",    "step",    "div",
                                   "min", "max",  "def",   "size", "validVar", "setable", "loggable"};
const char* const DefaultsColumns[] = {"type", "name", "step", "div", "def", "max", "min"};

// The type numbers table defaults is asked for; any other gives 0 without a query.
constexpr std::int32_t FirstDefaultsType = 20;
constexpr std::int32_t LastDefaultsType = 32;

template <std::size_t N>
const char* KnownColumn(const char* column, const char* const (&columns)[N])
{
    for (const char* known : columns) {
        if (sqlite3_stricmp(column, known) == 0)
            return known;
    }
    return nullptr;
}

std::string VarsQuery(const char* column, const char* where, bool oneRow)
{
    std::string sql = "SELECT ";
    sql += column;
    sql += " FROM vars WHERE ";
    sql += where;
    sql += " = ?";
    if (oneRow)
        sql += " LIMIT 1";
    return sql;
}

// A text as Title and Info give it: cut to MaxShownTextBytes.
std::optional<std::string> Shown(std::optional<std::string> text)
{
    if (text && text->size() > VarDatabase::MaxShownTextBytes)
        text->resize(VarDatabase::MaxShownTextBytes);
    return text;
}

// One text column of the vars row with the value in the where column, its first MaxShownTextBytes only.
std::optional<std::string> ShownVarText(const VarDatabase& db, const char* column, const char* where,
                                        const QueryParam& value)
{
    return db.QueryText(VarsQuery(column, where, false).c_str(), {value}, 0, VarDatabase::MaxShownTextBytes);
}

}  // namespace

// --- texts ----------------------------------------------------------------------------------------

std::optional<std::string> VarDatabase::VarTextByName(const char* column, const char* name) const
{
    if (!column || !name)
        return std::nullopt;
    const char* known = KnownColumn(column, VarsColumns);
    if (!known)
        return std::nullopt;
    return QueryText(VarsQuery(known, "name", false).c_str(), {name}, 0);
}

std::optional<std::string> VarDatabase::InfoByName(const char* name) const
{
    if (!name)
        return std::nullopt;
    const std::optional<std::string> info = ShownVarText(*this, "info", "name", name);
    return Shown(PickIndexedPart(info ? info->c_str() : nullptr, name));
}

std::optional<std::string> VarDatabase::TitleByName(const char* name) const
{
    if (!name)
        return std::nullopt;
    const std::optional<std::string> title = ShownVarText(*this, "title", "name", name);
    return Shown(PickIndexedPart(title ? title->c_str() : nullptr, name));
}

std::optional<std::string> VarDatabase::DescByName(const char* name) const
{
    const VariableId id = VarIdByName(name);
    if (id < 0)
        return std::nullopt;
    return Desc(id);
}

std::optional<std::string> VarDatabase::VarText(const char* column, VariableId id) const
{
    if (!column || id < 0)
        return std::nullopt;
    const char* known = KnownColumn(column, VarsColumns);
    if (!known)
        return std::nullopt;
    return QueryText(VarsQuery(known, "id", false).c_str(), {id}, 0);
}

std::optional<std::string> VarDatabase::Unit(VariableId id) const
{
    // Shown in the Information box: at most MaxShownTextBytes, like a title.
    if (id < 0)
        return std::nullopt;
    return ShownVarText(*this, "unit", "id", id);
}

std::optional<std::string> VarDatabase::Desc(VariableId id) const
{
    return VarText("desc", id);
}

std::optional<std::string> VarDatabase::VarName(VariableId id) const
{
    return VarText("name", id);
}

std::optional<std::string> VarDatabase::Info(VariableId id) const
{
    if (id <= 0)
        return std::nullopt;
    const std::optional<std::string> name = ShownVarText(*this, "name", "id", id);
    const std::optional<std::string> info = ShownVarText(*this, "info", "id", id);
    return Shown(PickIndexedPart(info ? info->c_str() : nullptr, name ? name->c_str() : nullptr));
}

std::optional<std::string> VarDatabase::Title(VariableId id) const
{
    if (id < 0)
        return std::nullopt;
    const std::optional<std::string> name = ShownVarText(*this, "name", "id", id);
    const std::optional<std::string> title = ShownVarText(*this, "title", "id", id);
    return Shown(PickIndexedPart(title ? title->c_str() : nullptr, name ? name->c_str() : nullptr));
}

// --- integers and flags -----------------------------------------------------------------------------

VariableId VarDatabase::VarIdByName(const char* name) const
{
    if (!name)
        return -1;
    return static_cast<VariableId>(QueryInt("SELECT id FROM vars WHERE name = ? LIMIT 1", {name}, 0));
}

std::int64_t VarDatabase::VarInt(const char* column, VariableId id) const
{
    if (!column || id < 0)
        return 0;
    const char* known = KnownColumn(column, VarsColumns);
    if (!known)
        return -1;
    return QueryInt(VarsQuery(known, "id", true).c_str(), {id}, 0);
}

std::int32_t VarDatabase::Step(VariableId id) const
{
    if (id < 0)
        return 1;
    const std::int64_t step = VarInt("step", id);
    return step == 0 ? 1 : static_cast<std::int32_t>(step);
}

std::int32_t VarDatabase::Divisor(VariableId id) const
{
    if (id < 0)
        return 1;
    const std::int64_t div = VarInt("div", id);
    return div == 0 ? 1 : static_cast<std::int32_t>(div);
}

std::int64_t VarDatabase::MaxValue(VariableId id) const
{
    return VarInt("max", id);
}

std::int64_t VarDatabase::MinValue(VariableId id) const
{
    return VarInt("min", id);
}

std::int64_t VarDatabase::DefValue(VariableId id) const
{
    return VarInt("def", id);
}

SizeCode VarDatabase::VarSizeCode(VariableId id) const
{
    return static_cast<SizeCode>(VarInt("size", id));
}

bool VarDatabase::IsSetable(VariableId id) const
{
    // Queried for every id, a negative one too.
    return QueryInt("SELECT setable FROM vars WHERE id = ? LIMIT 1", {id}, 0) == 1;
}

bool VarDatabase::IsLoggable(VariableId id) const
{
    return QueryInt("SELECT loggable FROM vars WHERE id = ? LIMIT 1", {id}, 0) == 1;
}

// --- defaults -------------------------------------------------------------------------------------

std::int64_t VarDatabase::DefaultValue(const char* column, std::int32_t type, const char* name) const
{
    if (type < FirstDefaultsType || type > LastDefaultsType || !column || !name)
        return 0;
    const char* known = KnownColumn(column, DefaultsColumns);
    if (!known)
        return -1;
    const std::string sql = std::string("SELECT ") + known + " FROM defaults WHERE type = ? AND name = ? LIMIT 1";
    return QueryInt(sql.c_str(), {type, name}, 0);
}

std::int64_t VarDatabase::DefaultStep(std::int32_t type, const char* name) const
{
    return DefaultValue("step", type, name);
}

std::int64_t VarDatabase::DefaultDiv(std::int32_t type, const char* name) const
{
    return DefaultValue("div", type, name);
}

std::int64_t VarDatabase::DefaultDef(std::int32_t type, const char* name) const
{
    return DefaultValue("def", type, name);
}

std::int64_t VarDatabase::DefaultMax(std::int32_t type, const char* name) const
{
    return DefaultValue("max", type, name);
}

std::int64_t VarDatabase::DefaultMin(std::int32_t type, const char* name) const
{
    return DefaultValue("min", type, name);
}

// --- composites -----------------------------------------------------------------------------------

bool VarDatabase::HasValidRange(VariableId id) const
{
    if (id < 0)
        return false;
    // Past the largest integer code the range columns mean nothing.
    if (VarSizeCode(id) > SizeCodeU32)
        return true;
    // Each read as a signed 32-bit value, -1 when missing; Divisor turns a stored 0 into 1.
    const auto min = static_cast<std::int32_t>(MinValue(id));
    const auto max = static_cast<std::int32_t>(MaxValue(id));
    const auto def = static_cast<std::int32_t>(DefValue(id));
    const std::int32_t div = Divisor(id);
    return min < max && min <= def && def <= max && div > 0;
}

bool VarDatabase::MatchesFilter(VariableId id, const char* text) const
{
    if (!text)
        return false;  // outside the contract (the text must not be null)
    return QueryInt("SELECT COUNT(*) FROM vars WHERE id = ? AND (title LIKE '%' || ? || '%' OR id = ?)",
                    {id, text, text}, 0) == 1;
}

std::int32_t VarDatabase::Choices(VariableId id, std::vector<std::string>& titles, std::vector<std::int32_t>& values,
                                  std::int32_t maxChoices) const
{
    const auto count = static_cast<std::int32_t>(QueryInt("SELECT COUNT(*) FROM choices WHERE id = ?", {id}, 0));
    if (count <= 0)
        return count;
    // The first maxChoices by value only: a sort that keeps no more rows than that.
    const std::int32_t wanted = std::min(count, std::max(maxChoices, 0));
    titles = QueryTextList("SELECT title FROM choices WHERE id = ? ORDER BY value LIMIT ?", {id, wanted}, wanted, 0,
                           MaxShownTextBytes);
    values = QueryIntList("SELECT value FROM choices WHERE id = ? ORDER BY value LIMIT ?", {id, wanted}, wanted, 0);
    // The count, unless the rows cannot back it.
    return static_cast<std::int32_t>(std::min(titles.size(), values.size()));
}
