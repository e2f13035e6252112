#pragma once

// What texts of the schema say (a CREATE statement of sqlite_schema, a column's default), read
// without SQLite's parser.

// True when SQLite would read sql as a statement that creates a virtual table: it starts with the
// word CREATE (any letter case), then only blanks and comments up to the word VIRTUAL. Null is false.
bool CreatesVirtualTable(const char* sql);

// True when text, a column's default as SQLite gives it back (PRAGMA table_xinfo's dflt_value), is
// one literal and nothing else: a number with an optional sign, a text in single or double quotes, a
// blob (x'..'), or one bare word (NULL, TRUE, CURRENT_TIME, or a word SQLite takes as a text). Null is
// false; so is every expression, a parenthesized literal included.
bool IsLiteralDefault(const char* text);
