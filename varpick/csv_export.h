#pragma once
#include <string>

#include "vardb/types.h"

class VarDatabase;

namespace varpick {

// Writes what the database says about the model's variables that can be logged or written and match
// filter (title contains it or id equals it; empty matches all) to path as semicolon-separated
// lines: program and version, date, "Product: <long name>", "Database: <version>", the column line,
// then one row per variable. Texts are written as the database gives them, unescaped; lines end in
// CR LF. A row longer than its 1024-byte buffer loses the choices that do not fit, or is left out.
// The file is replaced whole or not at all: false when the model has no long name (the file then
// holds only its first two lines), when the queries, one action of the database
// (VarDatabase::Action), run out of their work budget (nothing is written then) or when the file
// cannot be written. Of a variable's choices the first VarDatabase::MaxChoices by value are tried.
bool ExportVariablesCsv(const std::string& path, const std::string& filter, ModelNumber model, const VarDatabase& db);

// The same with the date text given instead of today's.
bool ExportVariablesCsv(const std::string& path, const std::string& filter, ModelNumber model, const VarDatabase& db,
                        const std::string& date);

}  // namespace varpick
