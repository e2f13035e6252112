#pragma once

struct sqlite3;

// Whether the schema of a loaded image makes SQLite compute values where the program reads data.
//
// The program only reads stored values: a schema that computes them (a generated column, a view in
// place of a table, an index on an expression) would let one step of a query cost seconds with
// SQLite's built-in functions alone, which no work limit counted in steps can bound. True when:
// - no table has a generated column (the program's reads compute those of its tables, and SQLite's
//   quick check those of any table that it checks for NULL);
// - none of the tables the program reads (vars, models, linkTable, defaults, choices, in any letter
//   case) is a view, has a default that is not a plain literal, or has an index on an expression.
// Left alone, as no read evaluates them: triggers, other tables and views, partial indexes, CHECK
// constraints (the connection sets PRAGMA ignore_check_constraints, so the quick check skips them).
//
// SQLite itself is asked (sqlite_schema, PRAGMA table_xinfo, index_list, index_xinfo), under the
// connection's work limit: false also when a question fails or is interrupted.
bool ReadsComputeNothing(sqlite3* connection);
