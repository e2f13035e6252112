#include "vardb/var_database.h"

// Placeholder until the database layer lands.
VarDatabase::VarDatabase(const std::string&) {}
VarDatabase::~VarDatabase() = default;
