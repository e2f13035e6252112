#pragma once

// What the text of a schema entry (sqlite_schema.sql) says, read without SQLite's parser.

// True when SQLite would read sql as a statement that creates a virtual table: it starts with the
// word CREATE (any letter case), then only blanks and comments up to the word VIRTUAL. Null is false.
bool CreatesVirtualTable(const char* sql);
