#include "vardb/schema_text.h"

#include <cstring>

namespace {

// Letters in either case, digits, '_', '$' and every byte from 0x80 up continue a word in SQL.
bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte == '$' || byte >= 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The word at text, in any letter case, not followed by more of a word.
bool IsWord(const char* text, const char* word)
{
    std::size_t i = 0;
    for (; word[i]; ++i) {
        const char c = text[i];
        if (c == '\0' || (c | 0x20) != word[i])
            return false;
    }
    return !IsWordByte(text[i]);
}

// Past blanks, "--" comments to the end of their line and "/*" comments to their "*/" (or the end).
const char* SkipBlanksAndComments(const char* text)
{
    for (;;) {
        if (IsBlank(*text)) {
            ++text;
        } else if (text[0] == '-' && text[1] == '-') {
            const char* end = std::strchr(text, '\n');
            text = end ? end + 1 : text + std::strlen(text);
        } else if (text[0] == '/' && text[1] == '*') {
            const char* end = std::strstr(text + 2, "*/");
            text = end ? end + 2 : text + std::strlen(text);
        } else {
            return text;
        }
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Past a text quoted with quote, whose quote characters inside are doubled; null when it does not end.
const char* SkipQuoted(const char* text, char quote)
{
    for (++text; *text; ++text) {
        if (*text == quote) {
            if (text[1] != quote)
                return text + 1;
            ++text;
        }
    }
    return nullptr;
}

// Past an unsigned number (1, 1.5, .5, 5., 1e-3, 0x1F); null when text starts no number.
const char* SkipNumber(const char* text)
{
    if (text[0] == '0' && (text[1] | 0x20) == 'x' && IsHexDigit(text[2])) {
        text += 2;
        while (IsHexDigit(*text))
            ++text;
        return text;
    }
    const char* start = text;
    while (IsDigit(*text))
        ++text;
    bool digits = text != start;
    if (*text == '.') {
        const char* fraction = ++text;
        while (IsDigit(*text))
            ++text;
        digits = digits || text != fraction;
    }
    if (!digits)
        return nullptr;
    if ((*text | 0x20) == 'e') {
        const char* exponent = text + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (!IsDigit(*exponent))
            return nullptr;
        while (IsDigit(*exponent))
            ++exponent;
        text = exponent;
    }
    return text;
}

}  // namespace

bool IsLiteralDefault(const char* text)
{
    if (!text)
        return false;
    const char* end = nullptr;
    if (*text == '\'' || *text == '"') {
        end = SkipQuoted(text, *text);
    } else if ((*text | 0x20) == 'x' && text[1] == '\'') {
        end = SkipQuoted(text + 1, '\'');
    } else if (*text == '+' || *text == '-') {
        const char* number = text + 1;
        while (IsBlank(*number))
            ++number;
        end = SkipNumber(number);
    } else if (IsDigit(*text) || *text == '.') {
        end = SkipNumber(text);
    } else if (IsWordByte(*text)) {
        end = text;
        while (IsWordByte(*end))
            ++end;
    }
    return end && *end == '\0';
}

bool CreatesVirtualTable(const char* sql)
{
    if (!sql || !IsWord(sql, "create"))
        return false;
    return IsWord(SkipBlanksAndComments(sql + 6), "virtual");
}
