// The one conversion between the programs' 8-bit texts and wxString: Windows-1252 on Linux, the
// system's ANSI code page on Windows. The cases named CodePage run once more under Wine on a Central
// European system (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/environment.h"
#include "wxcommon/text8.h"

namespace {

struct CodePageCase {
    const char* utf8;
    std::optional<std::string> bytes;  // none: refused
};

// What each code page makes of the same texts: Western and Central European systems share the
// euro and the degree sign, and each has letters the other lacks.
const std::map<unsigned, std::vector<CodePageCase>>& CodePageCases()
{
    static const std::map<unsigned, std::vector<CodePageCase>> cases = {
        {1252,
         {
             {"Vorlauf \xC2\xB0" "C \xE2\x82\xAC", "Vorlauf \xB0" "C \x80"},
             {"pr\xC3\xB6xy J\xC3\xBCrgen", "pr\xF6xy J\xFCrgen"},
             {"Espa\xC3\xB1" "a", "Espa\xF1" "a"},
             {"\xC5\x81ukasz", std::nullopt},
             {"has\xC5\x82o", std::nullopt},
             {"\xCE\xA9\xE4\xB8\xAD x", std::nullopt},
             {"x\xE2\x82\xAC\xE2\x98\x83y", std::nullopt},  // the snowman has no byte
         }},
        {1250,
         {
             {"Vorlauf \xC2\xB0" "C \xE2\x82\xAC", "Vorlauf \xB0" "C \x80"},
             {"pr\xC3\xB6xy J\xC3\xBCrgen", "pr\xF6xy J\xFCrgen"},
             {"Espa\xC3\xB1" "a", std::nullopt},
             {"\xC5\x81ukasz", "\xA3ukasz"},
             {"has\xC5\x82o", "has\xB3o"},
             {"\xCE\xA9\xE4\xB8\xAD x", std::nullopt},
             {"x\xE2\x82\xAC\xE2\x98\x83y", std::nullopt},
         }},
    };
    return cases;
}

}  // namespace

// The run has the code page it was started for: a Central European run whose locale Wine did not
// take would test the Western code page again.
TEST(Text8CodePage, IsTheOneTheRunWasStartedFor)
{
    EXPECT_EQ(ExpectedCodePage(), SettingsCodePage());
}

// A character the code page has no byte for is refused, never replaced: a text is stored as typed
// or not at all. What has bytes reads back from them unchanged.
TEST(Text8CodePage, KeepsWhatTheCodePageHoldsAndRefusesTheRest)
{
    const auto found = CodePageCases().find(SettingsCodePage());
    ASSERT_NE(found, CodePageCases().end()) << "no cases for code page " << SettingsCodePage();
    for (const CodePageCase& c : found->second) {
        SCOPED_TRACE(c.utf8);
        const wxString text = wxString::FromUTF8(c.utf8);
        EXPECT_EQ(c.bytes, ToBytes(text));
        if (c.bytes) {
            EXPECT_EQ(text, FromBytes(*c.bytes));
        }
    }
    EXPECT_EQ(std::optional<std::string>(""), ToBytes(wxString()));
    EXPECT_EQ(wxString(), FromBytes(nullptr));
}

// Every byte reads as a character that writes back as that byte, alone and amid others: a file
// written on this system reads right and is written back unchanged.
TEST(Text8CodePage, EveryByteReadsAndWritesBack)
{
    std::string all;
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        all += one;
        const wxString text = FromBytes(one);
        EXPECT_EQ(1u, text.length()) << code;
        EXPECT_EQ(std::optional<std::string>(one), ToBytes(text)) << code;
    }
    EXPECT_EQ(std::optional<std::string>(all), ToBytes(FromBytes(all)));
}

// Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D; they stand for the control
// characters of the same number, both ways, and do not cost the rest of the text.
TEST(Text8, UnassignedBytesKeepTheirPlace)
{
    const std::string bytes = "\x81" "a\x8D" "b\x8F" "c\x90" "d\x9D" "\xB0" "C";
    const wxString text = FromBytes(bytes);
    const wxString expected = wxString::FromUTF8("\xC2\x81" "a\xC2\x8D" "b\xC2\x8F" "c\xC2\x90" "d\xC2\x9D" "\xC2\xB0" "C");
    EXPECT_EQ(expected, text);
    EXPECT_EQ(std::optional<std::string>(bytes), ToBytes(text));
}
