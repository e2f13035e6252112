// The one conversion between the database layer's Windows-1252 bytes and wxString.
#include <gtest/gtest.h>

#include "wxcommon/text8.h"

TEST(Text8, ToBytesGivesAQuestionMarkForCharactersWithoutAByte)
{
    const struct {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"Vorlauf \xC2\xB0" "C \xE2\x82\xAC", "Vorlauf \xB0" "C \x80"},  // all in the code page
        {"x\xE2\x82\xAC\xE2\x98\x83y", "x\x80?y"},                      // the snowman has no byte
        {"\xC5\x82\xC3\xB3" "d\xC5\xBA", "?\xF3" "d?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bytes, ToBytes(wxString::FromUTF8(c.utf8))) << c.utf8;
}
