/*
 * Checks two SQL text scanners against tables of cases. CreatesVirtualTable tells whether a text
 * opens a CREATE VIRTUAL TABLE statement, and IsLiteralDefault tells a single literal column
 * default from an expression. Each table feeds a value-parameterized suite, and a separate test
 * for each function shows that a null pointer gives false.
 */
#include "vardb/schema_text.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

struct SchemaTextCase {
    const char* name;
    const char* sql;
    bool createsVirtualTable;
};

// Any blanks and comments between CREATE and VIRTUAL are skipped, but both words must stand alone
// and CREATE must open the text. A leading blank, a longer word, a missing blank or a high byte
// joined to the word all give false, and an unclosed comment ends the text.
const SchemaTextCase SchemaTextCases[] = {
    {"virtual table", "CREATE VIRTUAL TABLE vars USING fts5(title)", true},
    {"any letter case", "create Virtual table t using rtree(id, a, b)", true},
    {"blanks of every kind", "CREATE \t\r\n\f\vVIRTUAL TABLE t USING x", true},
    {"block comment", "CREATE/* a\n b */VIRTUAL TABLE t USING x", true},
    {"line comments", "CREATE -- a\n-- b\nVIRTUAL TABLE t USING x", true},
    {"unclosed comment ends the text", "CREATE /* VIRTUAL TABLE", false},
    {"table", "CREATE TABLE vars (id INTEGER PRIMARY KEY, title TEXT)", false},
    {"column named virtual", "CREATE TABLE t (virtual INTEGER)", false},
    {"index", "CREATE INDEX virtual ON t (x)", false},
    {"longer word", "CREATE VIRTUALS TABLE t", false},
    {"no blank after create", "CREATEVIRTUAL TABLE t", false},
    {"word continues with a high byte", "CREATE VIRTUAL\xC3\xA4 TABLE t", false},
    {"leading blank (SQLite does not read it as a statement)", " CREATE VIRTUAL TABLE t USING x", false},
    {"empty", "", false},
};

class SchemaTextTest : public testing::TestWithParam<SchemaTextCase> {};

// CaseName() is passed as the suite's name generator, so each case's name labels its test.
INSTANTIATE_TEST_SUITE_P(Cases, SchemaTextTest, testing::ValuesIn(SchemaTextCases), CaseName());

TEST_P(SchemaTextTest, TellsAVirtualTable)
{
    EXPECT_EQ(CreatesVirtualTable(GetParam().sql), GetParam().createsVirtualTable);
}

TEST(SchemaText, NullIsNoVirtualTable)
{
    EXPECT_FALSE(CreatesVirtualTable(nullptr));
}

struct DefaultCase {
    const char* name;
    const char* text;  // as PRAGMA table_xinfo gives a column's default
    bool literal;
};

// A single token alone is a literal: a number, a quoted text or blob, null, CURRENT_TIMESTAMP or a
// bare word, and a sign may stand apart from its number. Anything left after the token makes it an
// expression, and so do a parenthesis, an unclosed quote, or a sign, point or exponent with no
// digits.
const DefaultCase DefaultCases[] = {
    {"integer", "5", true},
    {"signed integer", "-5", true},
    {"sign apart from the number", "- 5", true},
    {"decimal forms", "+.5", true},
    {"trailing point", "5.", true},
    {"exponent", "1E+5", true},
    {"hexadecimal", "-0x1F", true},
    {"text", "'it''s'", true},
    {"text in double quotes", "\"abc\"", true},
    {"blob", "x'0a'", true},
    {"null", "null", true},
    {"current time", "CURRENT_TIMESTAMP", true},
    {"bare word", "abc", true},
    {"function", "hex(zeroblob(1000))", false},
    {"sum", "1+2", false},
    {"number then more", "5 + 5", false},
    {"texts joined", "'a' || 'b'", false},
    {"parenthesized", "-(5)", false},
    {"word then more", "abc def", false},
    {"unclosed text", "'abc", false},
    {"text then more", "'a''b' x", false},
    {"sign alone", "-", false},
    {"exponent without digits", "1e", false},
    {"point alone", ".", false},
    {"empty", "", false},
};

class DefaultTextTest : public testing::TestWithParam<DefaultCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, DefaultTextTest, testing::ValuesIn(DefaultCases), CaseName());

TEST_P(DefaultTextTest, TellsALiteralFromAnExpression)
{
    EXPECT_EQ(IsLiteralDefault(GetParam().text), GetParam().literal);
}

TEST(SchemaText, NullIsNoLiteral)
{
    EXPECT_FALSE(IsLiteralDefault(nullptr));
}

}  // namespace
