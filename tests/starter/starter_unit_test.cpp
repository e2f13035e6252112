// Window-free parts of starter: the download program's arguments and the Windows command line, the proxy values
// and the port text, the program file names, the tool list, and the check of a database file.
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/program_files.h"
#include "prefs/pref_set.h"
#include "starter/controller.h"
#include "starter/download_command.h"
#include "starter/platform.h"
#include "starter/proxy_settings.h"
#include "starter/tool_list.h"
#include "starter/window_ids.h"
#include "starter/windows_command_line.h"
#include "tests/starter/starter_test_data.h"
#include "tests/support/fixture_db.h"
#include "vardb/db_file_header.h"
#include "wxcommon/program_folder.h"

using namespace starter;

namespace {

// Turns wxStrings into UTF-8 byte strings, so expectations compare plain std::string values and a
// failure prints readable text.
std::vector<std::string> Utf8(const std::vector<wxString>& texts)
{
    std::vector<std::string> out;
    for (const wxString& text : texts)
        out.push_back(text.utf8_string());
    return out;
}

// Makes the program folder a fresh temporary folder for the test's lifetime.
class ProgramFolderTest : public testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so each test gets its own TempFolder
    // as the program folder.
    void SetUp() override { SetProgramFolderForTesting(wxString::FromUTF8(folder.Path())); }
    void TearDown() override { SetProgramFolderForTesting(wxString()); }
    TempFolder folder;
};

}  // namespace

// ---- The download program's arguments and the Windows command line that carries them

struct DownloadCase {
    const char* name;
    DatabaseVersion version;
    std::string server;
    int port;
    int logonType;
    std::string user;
    std::string password;  // stored in "pref.set"
    // Read only under logon type 1 in the cases below; the other types ignore it.
    const char* typed;     // at the prompt
    std::vector<std::string> arguments;
    // Starts with a blank, because WindowsCommandLine puts one before every argument.
    std::string line;  // the Windows command line after the program
};

TEST(DownloadCommand, ArgumentsAndLineFollowTheLogonType)
{
    // Version, server and port always come first; user and password follow unless the logon type
    // is 0. Type 1 sends the typed text, while type 2 and an unknown type such as 5 send the
    // stored one, so with "stored" and "typed" type 1 sends typed and type 2 sends stored. An
    // empty value stays one argument, written "" in the line, and the port goes out as stored, -1
    // included.
    const DownloadCase cases[] = {
        {"anonymous", 12, "proxy", 8080, 0, "", "", "", {"12", "proxy", "8080"}, " 12 proxy 8080"},
        {"anonymous ignores a stored user", 12, "proxy", 8080, 0, "bob", "pw", "", {"12", "proxy", "8080"},
         " 12 proxy 8080"},
        {"no database, empty server", -1, "", 8080, 0, "", "", "", {"-1", "", "8080"}, " -1 \"\" 8080"},
        {"ask: the typed password", 7, "proxy", 3128, 1, "bob", "stored", "typed", {"7", "proxy", "3128", "bob", "typed"},
         " 7 proxy 3128 bob typed"},
        {"ask: an empty typed password", 7, "proxy", 3128, 1, "bob", "stored", "", {"7", "proxy", "3128", "bob", ""},
         " 7 proxy 3128 bob \"\""},
        {"store: the stored password", 7, "proxy", -1, 2, "bob", "stored", "typed",
         {"7", "proxy", "-1", "bob", "stored"}, " 7 proxy -1 bob stored"},
        {"an unknown type counts as store", 7, "proxy", 80, 5, "bob", "stored", "", {"7", "proxy", "80", "bob", "stored"},
         " 7 proxy 80 bob stored"},
        {"values with blanks and quotes stay whole", 7, "my proxy", 80, 2, "a \"b\"", "x; $(rm -rf /)", "",
         {"7", "my proxy", "80", "a \"b\"", "x; $(rm -rf /)"}, " 7 \"my proxy\" 80 \"a \\\"b\\\"\" \"x; $(rm -rf /)\""},
        {"a backslash at the end of a password", 7, "proxy", 80, 2, "bob", "pass word\\", "",
         {"7", "proxy", "80", "bob", "pass word\\"}, " 7 proxy 80 bob \"pass word\\\\\""},
        {"a percent sign stays", 7, "%s%d", 80, 2, "%n", "%%", "", {"7", "%s%d", "80", "%n", "%%"},
         " 7 %s%d 80 %n %%"},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // A fresh folder for each case, so no case reads another case's pref.set.
        WriteBytes(folder.File("pref.set"), PrefSetLines(c.server, c.port, c.logonType, c.user, c.password));
        const PrefSet settings(folder.File("pref.set"));
        const std::vector<std::string> arguments = Utf8(DownloadArguments(c.version, settings, c.typed));
        EXPECT_EQ(c.arguments, arguments);
        // The program path holds blanks and percent signs: it is always quoted, and percent signs
        // pass unchanged here as in every argument line.
        const std::string program = "C:\\Zerla %d 100%\\Fetchora.exe";
        EXPECT_EQ("\"C:\\Zerla %d 100%\\Fetchora.exe\"" + c.line, WindowsCommandLine(program, arguments));
    }
}

// The text a Windows program's C runtime splits back into the argument: checked for real by
// StartProgramTest under Wine.
TEST(WindowsCommandLine, QuotesAnArgumentSoThatItSplitsBackWhole)
{
    // In these cases an argument is quoted when it is empty or holds a blank, tab, newline or
    // quote, and otherwise passes unchanged. Inside the quotes a quote gets a backslash, and the
    // backslashes right before a quote or before the closing quote are doubled: for a, backslash,
    // quote, b, the one backslash becomes two and the quote adds its own, giving three before it.
    // A backslash before a blank stays single.
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"", R"("")"},
        {"plain", "plain"},
        {"a b", R"("a b")"},
        {"a\tb", "\"a\tb\""},
        {"a\nb", "\"a\nb\""},
        {" ", R"(" ")"},
        {R"(a"b)", R"("a\"b")"},
        {R"(")", R"("\"")"},
        {R"("")", R"("\"\"")"},
        // Backslashes stand for themselves unless a quote follows them.
        {R"(a\b)", R"(a\b)"},
        {R"(a\\b)", R"(a\\b)"},
        {R"(\a)", R"(\a)"},
        {R"(a\)", R"(a\)"},
        {R"(\\server\share)", R"(\\server\share)"},
        {R"(a b\c)", R"("a b\c")"},
        // Before a quote, and before the closing quote, they are doubled.
        {R"(a\"b)", R"("a\\\"b")"},
        {R"(a\\"b)", R"("a\\\\\"b")"},
        {R"(\")", R"("\\\"")"},
        {R"(pass word\)", R"("pass word\\")"},
        {R"(pass word\\)", R"("pass word\\\\")"},
        {R"(C:\Program Files\)", R"("C:\Program Files\\")"},
        {R"(\ )", R"("\ ")"},
        // Characters that only a command shell would read pass unchanged.
        {"%PATH%", "%PATH%"},
        {"a^b&c|d<e>f", "a^b&c|d<e>f"},
        {"100% & more", "\"100% & more\""},
        {"J\xC3\xBCrgen \xE2\x82\xAC", "\"J\xC3\xBCrgen \xE2\x82\xAC\""},
    };
    // The argument is streamed into the failure message to name the case.
    for (const auto& c : cases)
        EXPECT_EQ(c.quoted, QuoteWindowsArgument(c.argument)) << c.argument;
}

TEST(WindowsCommandLine, PutsTheProgramInQuotesAndEachArgumentAfterOneBlank)
{
    // The program is quoted even without a blank, and each argument follows one blank, with the
    // empty one written as "".
    EXPECT_EQ(R"("C:\Zerla\Fetchora.exe")", WindowsCommandLine(R"(C:\Zerla\Fetchora.exe)", {}));
    EXPECT_EQ(R"("C:\Zerla 1\Fetchora.exe" 12 "" 8080 "a b" "a\"b")",
              WindowsCommandLine(R"(C:\Zerla 1\Fetchora.exe)", {"12", "", "8080", "a b", "a\"b"}));
}

TEST(DownloadCommand, ByteTextsOfPrefSetAreReadAsWindows1252)
{
    TempFolder folder;
    // pref.set holds single-byte Windows-1252 texts; DownloadArguments hands them on converted, so
    // the expected values are the same characters in UTF-8.
    WriteBytes(folder.File("pref.set"), PrefSetLines("pr\xF6xy", 80, 2, "J\xFCrgen", "\x80uro"));
    const PrefSet settings(folder.File("pref.set"));
    EXPECT_EQ((std::vector<std::string>{"1", "pr\xC3\xB6xy", "80", "J\xC3\xBCrgen", "\xE2\x82\xACuro"}),
              Utf8(DownloadArguments(1, settings, "")));
}

// ---- The proxy values between "pref.set" and the proxy dialog

// What the dialog hands back after OK is stored, and the next opening shows it: the user and the
// password only where the logon type uses them, the port as a number, the texts as Windows-1252.
TEST(ProxySettings, StoredAndShownAsTheLogonTypeUsesThem)
{
    // Anonymous drops user and password, AskPassword keeps the user and drops the password, and
    // StorePassword keeps both. The port text becomes a number, so " +8081x" is stored as 8081 and
    // "port" as 0, and each is shown back as digits.
    const struct {
        const char* name;
        ProxySettings returned;  // by the dialog
        std::string stored;      // "pref.set"
        ProxySettings shown;     // at the next opening
    } cases[] = {
        {"anonymous", {"proxy", "80", ProxyLogonType::Anonymous, "bob", "pw"}, PrefSetLines("proxy", 80, 0, "", ""),
         {"proxy", "80", ProxyLogonType::Anonymous, "", ""}},
        {"ask for password", {"proxy", "80", ProxyLogonType::AskPassword, "bob", "pw"},
         PrefSetLines("proxy", 80, 1, "bob", ""), {"proxy", "80", ProxyLogonType::AskPassword, "bob", ""}},
        {"store password", {"proxy", "80", ProxyLogonType::StorePassword, "bob", "pw"},
         PrefSetLines("proxy", 80, 2, "bob", "pw"), {"proxy", "80", ProxyLogonType::StorePassword, "bob", "pw"}},
        {"port text read to its first non-digit", {"", " +8081x", ProxyLogonType::Anonymous, "", ""},
         PrefSetLines("", 8081, 0, "", ""), {"", "8081", ProxyLogonType::Anonymous, "", ""}},
        {"no port number", {"", "port", ProxyLogonType::Anonymous, "", ""}, PrefSetLines("", 0, 0, "", ""),
         {"", "0", ProxyLogonType::Anonymous, "", ""}},
        {"Windows-1252 texts",
         {wxString::FromUTF8("pr\xC3\xB6xy"), "1", ProxyLogonType::StorePassword, wxString::FromUTF8("J\xC3\xBCrgen"),
          wxString::FromUTF8("\xE2\x82\xAC")},
         PrefSetLines("pr\xF6xy", 1, 2, "J\xFCrgen", "\x80"),
         {wxString::FromUTF8("pr\xC3\xB6xy"), "1", ProxyLogonType::StorePassword, wxString::FromUTF8("J\xC3\xBCrgen"),
          wxString::FromUTF8("\xE2\x82\xAC")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        PrefSet settings(folder.File("pref.set"));
        EXPECT_TRUE(StoreProxySettings(c.returned, settings));
        EXPECT_EQ(c.stored, ReadBytes(folder.File("pref.set")));
        // A new PrefSet reads the file, so the shown values come from the stored bytes and not
        // from the object that stored them.
        EXPECT_EQ(c.shown, ShownProxySettings(PrefSet(folder.File("pref.set"))));
    }
}

// A text with a character that Windows-1252 has no byte for is refused, never stored changed: the
// first such field that the logon type stores is named, and nothing of the five values is stored.
TEST(ProxySettings, TextWithoutBytesIsRefusedAndNothingStored)
{
    // Texts made from UTF-8 bytes, each holding a character that has no Windows-1252 byte.
    const wxString lukasz = wxString::FromUTF8("\xC5\x81ukasz");
    const wxString haslo = wxString::FromUTF8("has\xC5\x82o");
    const wxString omega = wxString::FromUTF8("\xCE\xA9\xE4\xB8\xAD x");
    // Only fields that the logon type stores are checked: Anonymous stores neither user nor
    // password and AskPassword stores no password, so those cases store despite their texts. With
    // three bad fields, the server is checked first and is the one named.
    const struct {
        const char* name;
        ProxySettings returned;
        // The field expected to be refused; nullopt means the store must succeed.
        std::optional<ProxyField> refused;
    } cases[] = {
        {"server", {omega, "80", ProxyLogonType::StorePassword, "bob", "pw"}, ProxyField::Server},
        {"user", {"proxy", "80", ProxyLogonType::AskPassword, lukasz, ""}, ProxyField::User},
        {"password", {"proxy", "80", ProxyLogonType::StorePassword, "bob", haslo}, ProxyField::Password},
        {"all three: the first is named", {omega, "80", ProxyLogonType::StorePassword, lukasz, haslo},
         ProxyField::Server},
        {"user and password the logon type does not store", {"proxy", "80", ProxyLogonType::Anonymous, lukasz, haslo},
         std::nullopt},
        {"password the logon type does not store", {"proxy", "80", ProxyLogonType::AskPassword, "bob", haslo},
         std::nullopt},
    };
    // pref.set is filled beforehand so the test can show that a refused store leaves every byte as
    // it was.
    const std::string before = PrefSetLines("old", 8080, 2, "old user", "old password");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.refused, UnstorableProxyField(c.returned));
        TempFolder folder;
        WriteBytes(folder.File("pref.set"), before);
        PrefSet settings(folder.File("pref.set"));
        // The store succeeds exactly when no field is refused.
        EXPECT_EQ(!c.refused, StoreProxySettings(c.returned, settings));
        if (c.refused) {
            EXPECT_EQ(before, ReadBytes(folder.File("pref.set")));
            // Besides the file, the PrefSet object itself must still read the old values.
            EXPECT_EQ("old", settings.ProxyServer());
            EXPECT_EQ("old password", settings.ProxyPassword());
        }
    }
}

TEST(ProxySettings, RefusalMessageNamesTheField)
{
    const struct {
        ProxyField field;
        const char* message;
    } cases[] = {
        {ProxyField::Server,
         "The field \"Server\" contains characters that cannot be stored on this system. Please change the text."},
        {ProxyField::User,
         "The field \"Username\" contains characters that cannot be stored on this system. Please change the text."},
        {ProxyField::Password,
         "The field \"Password\" contains characters that cannot be stored on this system. Please change the text."},
    };
    // Each field is named by its label, so User appears as Username.
    for (const auto& c : cases)
        EXPECT_EQ(c.message, UnstorableTextMessage(c.field).utf8_string());
}

TEST(ProxySettings, UnknownStoredLogonTypeShowsAsAnonymous)
{
    // Stored types outside 0 to 2 show as Anonymous with user and password blank, although
    // DownloadArguments sends type 5 like StorePassword.
    for (const int logonType : {-1, 3, 5}) {
        TempFolder folder;
        WriteBytes(folder.File("pref.set"), PrefSetLines("proxy", 8080, logonType, "bob", "pw"));
        EXPECT_EQ((ProxySettings{"proxy", "8080", ProxyLogonType::Anonymous, "", ""}),
                  ShownProxySettings(PrefSet(folder.File("pref.set"))))
            << logonType;
    }
}

TEST(PortFromText, ReadsTheLeadingNumberAndClamps)
{
    // Leading blanks and a sign are accepted and digits are read up to the first non-digit, so
    // 0x1F stops at x and gives 0; no digits also give 0. Values past the 32-bit range are
    // clamped: 2147483648 is one above INT32_MAX and gives INT32_MAX, while -2147483648 is
    // INT32_MIN itself.
    const struct {
        const char* text;
        std::int32_t port;
    } cases[] = {
        {"8080", 8080},   {"8081x", 8081}, {"abc", 0},    {"", 0},        {"-1", -1},
        {"  42", 42},     {"+7", 7},       {"0x1F", 0},   {"x8081", 0},   {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},       {"2147483648", INT32_MAX},     {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.port, PortFromText(c.text)) << '"' << c.text << '"';
}

// ---- Program files and the tool list

#ifdef _WIN32
TEST(ProgramFileName, KeepsTheWindowsName)
{
    // On Windows the name is returned unchanged.
    EXPECT_EQ("Fetchora.exe", ProgramFileName("Fetchora.exe"));
    EXPECT_EQ("tool", ProgramFileName("tool"));
}

TEST_F(ProgramFolderTest, CanStartOnlyExistingFiles)
{
    WriteBytes(folder.File("Tool.exe"), "MZ");
    // A folder carrying a program's name is refused, so an existing path alone is not enough.
    std::filesystem::create_directory(folder.File("folder.exe"));
    EXPECT_TRUE(CanStartProgram(folder.File("Tool.exe")));
    EXPECT_FALSE(CanStartProgram(folder.File("folder.exe")));
    EXPECT_FALSE(CanStartProgram(folder.File("missing.exe")));
}
#else
TEST(ProgramFileName, DropsTheWindowsEnding)
{
    EXPECT_EQ("Fetchora", ProgramFileName("Fetchora.exe"));
    EXPECT_EQ("Varpick", ProgramFileName("Varpick.exe"));
    EXPECT_EQ("tool", ProgramFileName("tool"));
    // Only a trailing .exe is dropped; one in the middle of a name stays.
    EXPECT_EQ("a.exe.bak", ProgramFileName("a.exe.bak"));
}

TEST_F(ProgramFolderTest, CanStartOnlyExecutableFiles)
{
    WriteBytes(folder.File("plain"), "#!/bin/sh\n");
    WriteBytes(folder.File("runnable"), "#!/bin/sh\n");
    // 0755 adds execute permission; plain is written the same way but never given that mode, so it
    // is refused, and a folder is refused even with execute bits.
    chmod(folder.File("runnable").c_str(), 0755);
    mkdir(folder.File("folder").c_str(), 0755);
    EXPECT_TRUE(CanStartProgram(folder.File("runnable")));
    EXPECT_FALSE(CanStartProgram(folder.File("plain")));
    EXPECT_FALSE(CanStartProgram(folder.File("folder")));
    EXPECT_FALSE(CanStartProgram(folder.File("missing")));
}
#endif

static std::vector<std::string> ToolNames(const std::vector<ToolEntry>& tools)
{
    std::vector<std::string> names;
    for (const ToolEntry& tool : tools)
        names.push_back(tool.displayName.utf8_string());
    return names;
}

TEST_F(ProgramFolderTest, ToolListKeepsThePresentToolsInOrder)
{
    const std::vector<ToolEntry> all = BuildToolList();
    // BuildToolList lists all four tools in a fixed order whether or not their files exist;
    // PruneToolList then keeps only those present.
    EXPECT_EQ((std::vector<std::string>{"Trekka", "Glimra", "Tunvik", "Varpick"}), ToolNames(all));
    EXPECT_EQ("Set up your KVLINK", all[3].description.utf8_string());
    EXPECT_EQ("Varpick.exe", all[3].exeName.utf8_string());

    // Files by their Windows names, written under this platform's names unless raw.
    const struct {
        std::vector<std::string> files;
        std::vector<std::string> kept;
        bool raw;
    } cases[] = {
        {{}, {}, false},
        {{"Varpick.exe"}, {"Varpick"}, false},
        {{"Varpick.exe", "Trekka.exe"}, {"Trekka", "Varpick"}, false},
        {{"Tunvik.exe", "Glimra.exe", "Trekka.exe", "Varpick.exe"}, {"Trekka", "Glimra", "Tunvik", "Varpick"}, false},
#ifndef _WIN32
        {{"Varpick.exe", "glimra"}, {}, true},  // Windows names and other spellings are not this platform's files
#endif
    };
    for (const auto& c : cases) {
        TempFolder programs;
        // Each case sets its own folder as the program folder, replacing the fixture's folder for
        // the rest of this test.
        SetProgramFolderForTesting(wxString::FromUTF8(programs.Path()));
        for (const std::string& file : c.files)
            WriteBytes(programs.File(c.raw ? file : ProgramFileName(file).utf8_string()), "");
        std::vector<ToolEntry> tools = BuildToolList();
        // Pruning keeps the list order, not the order in which the files were written.
        PruneToolList(tools);
        EXPECT_EQ(c.kept, ToolNames(tools)) << "files: " << c.files.size();
    }
}

TEST(PickTool, StepsFromTheFirstAndStopsAtTheLast)
{
    std::vector<ToolEntry> four = BuildToolList();
    const std::vector<ToolEntry> one = {four[3]};
    const struct {
        int id;
        std::size_t inFour;
    } cases[] = {{1002, 0}, {1003, 1}, {1005, 3}, {1006, 3}, {5000, 3}, {1001, 0}, {0, 0}, {INT_MIN, 0}, {INT_MAX, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(&four[c.inFour], PickTool(four, c.id)) << c.id;
        EXPECT_EQ(&one[0], PickTool(one, c.id)) << c.id;
    }
    // An empty list gives nullptr.
    EXPECT_EQ(nullptr, PickTool({}, ID_FIRST_TOOL));
}

// ---- The version prefix and the check of a candidate

TEST_F(ProgramFolderTest, ReadDatabaseVersionTakesTheLittleEndianPrefix)
{
    // The first four bytes are read as a signed little-endian number: 2A 01 00 00 gives 42 + 1 ×
    // 256 = 298, and a top byte of 80 gives INT32_MIN. Fewer than four bytes or no file give -1,
    // so a stored -1 reads the same as a missing file.
    const struct {
        const char* name;
        std::optional<std::string> bytes;
        DatabaseVersion version;
    } cases[] = {
        {"missing", std::nullopt, -1},
        {"empty", std::string(), -1},
        {"three bytes", std::string("\x2A\x00\x00", 3), -1},
        {"four bytes", std::string("\x2A\x00\x00\x00", 4), 42},
        {"prefix of a longer file", std::string("\x2A\x01\x00\x00rest", 8), 298},
        {"most negative", std::string("\x00\x00\x00\x80", 4), INT32_MIN},
        {"stored -1", std::string("\xFF\xFF\xFF\xFF", 4), -1},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(c.name);
        // No bytes means the file is never written, so the path is missing.
        if (c.bytes)
            WriteBytes(path, *c.bytes);
        EXPECT_EQ(c.version, Controller::ReadDatabaseVersion(path)) << c.name;
    }
    // A folder path also reads as -1.
    EXPECT_EQ(-1, Controller::ReadDatabaseVersion(folder.Path())) << "a folder";
}

namespace starter {

// Beside DatabaseFileCheck, where the test framework looks for it.
static void PrintTo(DatabaseFileCheck check, std::ostream* out)
{
    *out << static_cast<int>(check);
}

}  // namespace starter

TEST_F(ProgramFolderTest, CheckDatabaseFileLooksAtTheHeaderAndTheVersions)
{
    using Check = DatabaseFileCheck;
    // Built with its length so the header keeps its closing NUL; a plain literal would end the
    // string before it.
    const std::string header("SQLite format 3\0", 16);
    // Equal or newer versions pass and older ones fail, compared as signed numbers, so -4 is older
    // than -3; with no installed file, -1 and 0 pass while -5 is older. A sound header is enough
    // even over damaged pages. A junk header, a cut-off file, a header packed without PackImage or
    // one wrong probe byte is invalid. 4 + 1000 keeps the four-byte version prefix and 1000 bytes
    // of the image.
    const struct {
        const char* name;
        std::optional<DatabaseVersion> installed;
        std::optional<std::string> candidate;
        Check result;
    } cases[] = {
        {"same version", 12, PackedDatabase(12), Check::Acceptable},
        {"newer", 12, PackedDatabase(13), Check::Acceptable},
        {"one older", 12, PackedDatabase(11), Check::Older},
        {"-1 against none", std::nullopt, PackedDatabase(-1), Check::Acceptable},
        {"0 against none", std::nullopt, PackedDatabase(0), Check::Acceptable},
        {"-5 against none", std::nullopt, PackedDatabase(-5), Check::Older},
        {"signed comparison", -3, PackedDatabase(-4), Check::Older},
        {"sound header, damaged pages", 12, PackImage(HeaderOnlyImage(512, 2, true, 1024), 12), Check::Acceptable},
        {"good probe, junk header", 12, PackImage(header + std::string(300, '\xAB'), 12), Check::Invalid},
        {"cut off after the probe (19 bytes)", 12, PackImage(header, 12).substr(0, 19), Check::Invalid},
        {"cut off mid-page", 12, PackedDatabase(13).substr(0, 4 + 1000), Check::Invalid},
        {"18 bytes", std::nullopt, PackedDatabase(12).substr(0, 18), Check::Invalid},
        {"empty", std::nullopt, std::string(), Check::Invalid},
        {"plain unscrambled SQLite", std::nullopt, VersionPrefixBytes(12) + header + std::string(100, '\0'), Check::Invalid},
        {"one wrong probe byte", std::nullopt, PackImage("SQLite format 4" + std::string(50, '\0'), 12),
         Check::Invalid},
        {"missing", std::nullopt, std::nullopt, Check::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder programs;
        // The installed file goes in a per-case program folder, while the candidate stays in the
        // fixture's folder.
        SetProgramFolderForTesting(wxString::FromUTF8(programs.Path()));
        if (c.installed)
            WriteBytes(programs.File(DatabaseFileName), PackedDatabase(*c.installed));
        const std::string candidate = folder.File("candidate");
        // An earlier case's candidate is removed so that the missing case really has none; a
        // failed remove is ignored.
        std::remove(candidate.c_str());
        if (c.candidate)
            WriteBytes(candidate, *c.candidate);
        // The installed bytes are read before the check so the test can show that the check
        // neither changes, creates nor removes that file.
        const std::string installedBefore =
            c.installed ? ReadBytes(programs.File(DatabaseFileName)) : std::string();
        EXPECT_EQ(c.result, Controller::CheckDatabaseFile(candidate));
        EXPECT_EQ(c.installed.has_value(), PathExists(programs.File(DatabaseFileName)));
        if (c.installed) {
            EXPECT_EQ(installedBefore, ReadBytes(programs.File(DatabaseFileName)));
        }
    }
}
