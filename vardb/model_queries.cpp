// Models and variable lists of VarDatabase.
#include <algorithm>
#include <array>
#include <string>

#include "vardb/var_database.h"

namespace {

enum class Kind { Setable, Loggable, Any };

// The listing condition, as a fixed query text; the values (model, size bound, the
// filter text twice) are bound in the order of their placeholders:
//   joined:    model, size bound[, filter, filter]
//   vars only: size bound[, filter, filter]          (ListSetable with model -1)
// The FROM list names vars first. No ordering is asked for.
std::string ListQuery(const char* select, Kind kind, bool joined, bool filtered)
{
    std::string sql = "SELECT ";
    sql += select;
    sql += joined ? " FROM vars, linkTable WHERE linkTable.varId = vars.id AND linkTable.modelId = ? AND"
                  : " FROM vars WHERE";
    sql += " (vars.validVar & 1) = 0 AND ";
    switch (kind) {
    case Kind::Setable:
        sql += "vars.setable = 1";
        break;
    case Kind::Loggable:
        sql += "vars.loggable = 1";
        break;
    case Kind::Any:
        sql += "(vars.loggable = 1 OR vars.setable = 1)";
        break;
    }
    sql += " AND vars.size <= ?";
    if (filtered)
        sql += " AND (vars.title LIKE '%' || ? || '%' OR vars.id = ?)";
    sql += " AND vars.title NOT LIKE '' AND vars.title NOT LIKE 'Title Missing'";
    return sql;
}

// The count and id texts of one list operation, made once.
struct ListQueries {
    std::string count;
    std::string ids;
};

const ListQueries& Queries(Kind kind, bool joined, bool filtered)
{
    static const auto table = [] {
        std::array<ListQueries, 12> all;
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 2; ++j) {
                for (int f = 0; f < 2; ++f) {
                    const auto listKind = static_cast<Kind>(k);
                    all[static_cast<std::size_t>(k * 4 + j * 2 + f)] = {ListQuery("COUNT(*)", listKind, j == 1, f == 1),
                                                                        ListQuery("vars.id", listKind, j == 1, f == 1)};
                }
            }
        }
        return all;
    }();
    return table[static_cast<std::size_t>(static_cast<int>(kind) * 4 + (joined ? 2 : 0) + (filtered ? 1 : 0))];
}

// The frame of the six list operations: count, then read that many ids. A count of 0 or below
// (-1 when the count query fails) reads no ids.
std::int32_t List(const VarDatabase& db, std::vector<VariableId>& ids, Kind kind, bool joined, ModelNumber model,
                  const char* filter, std::int32_t maxSize)
{
    ids.clear();
    VarDatabase::Params params;
    if (joined)
        params.emplace_back(model);
    params.emplace_back(maxSize);
    if (filter) {
        params.emplace_back(filter);
        params.emplace_back(filter);
    }
    const ListQueries& queries = Queries(kind, joined, filter != nullptr);
    const auto count = static_cast<std::int32_t>(db.QueryInt(queries.count.c_str(), params, 0));
    if (count <= 0)
        return count;
    ids = db.QueryIntList(queries.ids.c_str(), params, count, 0);
    return static_cast<std::int32_t>(ids.size());  // the count, unless the rows cannot back it
}

}  // namespace

// --- models ---------------------------------------------------------------------------------------

ModelNumber VarDatabase::FirstModelId() const
{
    return static_cast<ModelNumber>(QueryInt("SELECT modelId FROM models ORDER BY modelId LIMIT 1", {}, 0));
}

std::int32_t VarDatabase::ModelIds(std::vector<ModelNumber>& ids) const
{
    ids.clear();
    const auto count = static_cast<std::int32_t>(QueryInt("SELECT COUNT(*) FROM models", {}, 0));
    if (count <= 0)
        return count;
    // The menu then asks every listed model's name, one scan of the table each.
    const auto listed = static_cast<std::int32_t>(std::max<std::int64_t>(1, MaxModelMenuRowVisits / count));
    if (count <= listed)
        ids = QueryIntList("SELECT modelId FROM models ORDER BY longName", {}, count, 0);
    else
        ids = QueryIntList("SELECT modelId FROM models ORDER BY longName LIMIT ?", {listed}, listed, 0);
    return static_cast<std::int32_t>(ids.size());
}

bool VarDatabase::ModelExists(ModelNumber model) const
{
    if (model <= 0)
        return false;
    return QueryInt("SELECT COUNT(*) FROM models WHERE modelId = ?", {model}, 0) == 1;
}

std::optional<std::string> VarDatabase::ModelName(ModelNumber model) const
{
    // Shown in the Models menu and the window: at most MaxShownTextBytes, like a title.
    return QueryText("SELECT longName FROM models WHERE modelId = ? LIMIT 1", {model}, 0, MaxShownTextBytes);
}

bool VarDatabase::IsInModel(VariableId variable, ModelNumber model) const
{
    return QueryInt("SELECT COUNT(*) FROM linkTable WHERE modelId = ? AND varId = ?", {model, variable}, 0) > 0;
}

// --- lists ----------------------------------------------------------------------------------------

std::int32_t VarDatabase::FindSetable(std::vector<VariableId>& ids, ModelNumber model, const char* filter,
                                      std::int32_t maxSize) const
{
    // The filter must not be null; a null one is taken as the empty text.
    return List(*this, ids, Kind::Setable, true, model, filter ? filter : "", maxSize);
}

std::int32_t VarDatabase::ListSetable(std::vector<VariableId>& ids, ModelNumber model, std::int32_t maxSize) const
{
    // Model -1 alone reads vars without the join: every writable variable of the table.
    return List(*this, ids, Kind::Setable, model != -1, model, nullptr, maxSize);
}

std::int32_t VarDatabase::FindLoggable(std::vector<VariableId>& ids, ModelNumber model, const char* filter,
                                       std::int32_t maxSize) const
{
    return List(*this, ids, Kind::Loggable, true, model, filter ? filter : "", maxSize);
}

std::int32_t VarDatabase::ListLoggable(std::vector<VariableId>& ids, ModelNumber model, std::int32_t maxSize) const
{
    return List(*this, ids, Kind::Loggable, true, model, nullptr, maxSize);
}

std::int32_t VarDatabase::FindAny(std::vector<VariableId>& ids, ModelNumber model, const char* filter,
                                  std::int32_t maxSize) const
{
    return List(*this, ids, Kind::Any, true, model, filter ? filter : "", maxSize);
}

std::int32_t VarDatabase::ListAny(std::vector<VariableId>& ids, ModelNumber model, std::int32_t maxSize) const
{
    return List(*this, ids, Kind::Any, true, model, nullptr, maxSize);
}
