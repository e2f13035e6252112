#pragma once
#include <cstdint>
#include <vector>

#include "vardb/types.h"

class VarDatabase;

// The queries of Varpick's heaviest actions without its windows, each run as one action of the
// database (VarDatabase::Action), as the program runs them.

// The Models menu: the models by name, then each one's name. The models listed.
std::vector<ModelNumber> ModelsMenuQueries(const VarDatabase& db);

// A model switch: the model's loggable and writable variables with their titles. The loggable ones.
std::vector<VariableId> ModelSwitchQueries(const VarDatabase& db, ModelNumber model);

// The CSV export, whose queries include those of the Information box, for every variable of the model.
void ExportQueries(const VarDatabase& db, ModelNumber model);
