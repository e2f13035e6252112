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

// Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D; they stand for the control
// characters of the same number, both ways, and do not cost the rest of the text.
TEST(Text8, UnassignedBytesKeepTheirPlace)
{
    const std::string bytes = "\x81" "a\x8D" "b\x8F" "c\x90" "d\x9D" "\xB0" "C";
    const wxString text = FromBytes(bytes);
    const wxString expected = wxString::FromUTF8("\xC2\x81" "a\xC2\x8D" "b\xC2\x8F" "c\xC2\x90" "d\xC2\x9D" "\xC2\xB0" "C");
    EXPECT_EQ(expected, text);
    EXPECT_EQ(bytes, ToBytes(text));
}
