-- Tables of the variable database, as the maker's files lay them out.
CREATE TABLE vars (
    id INTEGER PRIMARY KEY,
    name TEXT,
    title TEXT,
    info TEXT,
    desc TEXT,
    unit TEXT,
    step INTEGER,
    div INTEGER,
    min INTEGER,
    max INTEGER,
    def INTEGER,
    size INTEGER,
    validVar INTEGER,
    setable INTEGER,
    loggable INTEGER
);
CREATE TABLE models (modelId INTEGER, longName TEXT);
CREATE TABLE linkTable (varId INTEGER, modelId INTEGER);
CREATE INDEX linkTable_modelId ON linkTable (modelId);
CREATE TABLE defaults (type INTEGER, name TEXT, step INTEGER, div INTEGER, def INTEGER, max INTEGER, min INTEGER);
CREATE TABLE choices (id INTEGER, value INTEGER, title TEXT);
CREATE INDEX choices_id ON choices (id);
