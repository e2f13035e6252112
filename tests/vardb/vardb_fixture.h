#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"
#include "vardb/var_database.h"

// A packed database made from SQL rows in a temporary folder, opened as a VarDatabase.
struct OpenedDatabase {
    TempFolder folder;
    std::string path;
    std::unique_ptr<VarDatabase> db;
};

// The schema of resources/schema.sql (unless withSchema is false), then rowsSql.
std::unique_ptr<OpenedDatabase> OpenRows(const std::string& rowsSql, bool withSchema = true,
                                         DatabaseVersion version = 7);

// A file holding exactly these bytes, opened as a VarDatabase.
std::unique_ptr<OpenedDatabase> OpenFileBytes(const std::string& bytes);

// The unscrambled SQLite image for SQL text (no version prefix, nothing scrambled).
std::string ImageFromSql(const std::string& sql);

// Bytes from a hex text such as "41 E9 42".
std::string Hex(const char* text);

template <typename T>
std::vector<T> Sorted(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values;
}
