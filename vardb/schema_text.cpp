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

}  // namespace

bool CreatesVirtualTable(const char* sql)
{
    if (!sql || !IsWord(sql, "create"))
        return false;
    return IsWord(SkipBlanksAndComments(sql + 6), "virtual");
}
