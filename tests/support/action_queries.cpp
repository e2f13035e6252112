/*
 * Replays the database queries of three program actions against a const VarDatabase, and discards
 * most of their results. Each function holds one VarDatabase::Action object for its whole body, so
 * every query falls inside a single action. Only the lists the action produced come back to the
 * caller.
 */
#include "tests/support/action_queries.h"

#include <string>

#include "vardb/var_database.h"

std::vector<ModelNumber> ModelsMenuQueries(const VarDatabase& db)
{
    // Declared first and named so that it lives until the return and covers every query below it.
    const VarDatabase::Action action(db);
    std::vector<ModelNumber> models;
    db.ModelIds(models);
    for (ModelNumber model : models)
        (void)db.ModelName(model);
    return models;
}

std::vector<VariableId> ModelSwitchQueries(const VarDatabase& db, ModelNumber model)
{
    const VarDatabase::Action action(db);
    (void)db.ModelExists(model);
    std::vector<VariableId> loggable, setable;
    db.FindLoggable(loggable, model, "", MaxListedSizeCode);
    db.FindSetable(setable, model, "", MaxListedSizeCode);
    // Titles are looked up for both lists, loggable first, though only the loggable list is
    // returned.
    for (const auto* ids : {&loggable, &setable})
        for (VariableId id : *ids)
            (void)db.Title(id);
    (void)db.ModelName(model);
    return loggable;
}

void ExportQueries(const VarDatabase& db, ModelNumber model)
{
    const VarDatabase::Action action(db);
    (void)db.ModelName(model);
    std::vector<VariableId> ids;
    db.FindAny(ids, model, "", MaxListedSizeCode);
    for (VariableId id : ids) {
        (void)db.Title(id);
        (void)db.Info(id);
        std::vector<std::string> titles;
        std::vector<std::int32_t> values;
        (void)db.Choices(id, titles, values);
        (void)db.Unit(id);
        (void)db.VarSizeCode(id);
        (void)db.Divisor(id);
        (void)db.MinValue(id);
        (void)db.MaxValue(id);
        (void)db.DefValue(id);
        (void)db.IsLoggable(id);
        (void)db.IsSetable(id);
    }
}
