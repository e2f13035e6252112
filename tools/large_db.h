#pragma once
#include <string>

#include "vardb/types.h"

// A large variable database for benchmarks, the same on every run: about 40 models, 15,000
// distinct variables, and one model (LargestModelNumber) that lists 6,000 of them.

// The whole SQL text: the schema of resources/schema.sql, then every row, in one transaction.
std::string LargeDatabaseSql();

// The model with the most variables (6,000).
ModelNumber LargestModelNumber();
