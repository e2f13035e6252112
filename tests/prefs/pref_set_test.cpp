#include "prefs/pref_set.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/support/case_names.h"
#include "tests/support/environment.h"
#include "tests/support/fixture_db.h"
#include "tests/support/small_disk.h"
#include "tests/support/non_regular_files.h"

namespace {

using Names = std::vector<std::string>;

// The eight values as the file holds them, each followed by CR LF.
std::string Lines(const std::vector<std::string>& values)
{
    std::string bytes;
    for (const std::string& value : values)
        bytes += value + "\r\n";
    return bytes;
}

const std::string DefaultFile = Lines({"1", "1", "0", "", "8080", "0", "", ""});

// A file in an unusual but valid form: LF line ends and a ninth line. Any rewrite shows in its bytes.
const std::string NineLineFile = "9\n0\n78\nold.srv\n81\n1\nolduser\noldpw\nninth\n";
const std::string NineLineValues = Lines({"9", "0", "78", "old.srv", "81", "1", "olduser", "oldpw"});

class PrefSetTest : public ::testing::Test {
protected:
    // Loads bytes as "pref.set" and saves it again: the result shows every value that was read.
    std::string LoadedAndSaved(const std::string& bytes)
    {
        WriteBytes(path, bytes);
        PrefSet prefs(path);
        EXPECT_TRUE(prefs.Save());
        return ReadBytes(path);
    }

    TempFolder folder;
    const std::string path = folder.File("pref.set");
};

}  // namespace

TEST_F(PrefSetTest, MissingFileGivesTheDefaultsAndIsCreatedBySaving)
{
    PrefSet prefs(path);
    EXPECT_FALSE(prefs.Load());
    EXPECT_EQ(prefs.ModelId(), 1);
    EXPECT_TRUE(prefs.FlagValue());
    EXPECT_FALSE(prefs.CodeValueIsN());
    EXPECT_EQ(prefs.ProxyServer(), "");
    EXPECT_EQ(prefs.ProxyPort(), 8080);
    EXPECT_EQ(prefs.LogonType(), static_cast<std::int32_t>(ProxyLogonType::Anonymous));
    EXPECT_EQ(prefs.ProxyUser(), "");
    EXPECT_EQ(prefs.ProxyPassword(), "");
    EXPECT_EQ(prefs.FilePath(), path);
    EXPECT_FALSE(PathExists(path));

    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(ReadBytes(path), DefaultFile);
}

TEST_F(PrefSetTest, GettersGiveTheLoadedValues)
{
    WriteBytes(path, Lines({"3", "1", "78", "proxy.lan", "3128", "2", "me", "secret"}));
    PrefSet prefs(path);
    EXPECT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.ModelId(), 3);
    EXPECT_TRUE(prefs.FlagValue());
    EXPECT_TRUE(prefs.CodeValueIsN());
    EXPECT_EQ(prefs.ProxyServer(), "proxy.lan");
    EXPECT_EQ(prefs.ProxyPort(), 3128);
    EXPECT_EQ(prefs.LogonType(), static_cast<std::int32_t>(ProxyLogonType::StorePassword));
    EXPECT_EQ(prefs.ProxyUser(), "me");
    EXPECT_EQ(prefs.ProxyPassword(), "secret");

    // Only the stored value 1 counts as set.
    WriteBytes(path, "1\n2\n");
    EXPECT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.FlagValue());
}

TEST_F(PrefSetTest, LineRules)
{
    struct Case {
        const char* name;
        std::string file;
        std::string values;  // the eight values read, as Save writes them
    };
    const std::string longText(250, 's');
    // A value of MaxLineBytes: a digit and blanks (atoi reads the digit) or a text of one letter.
    const auto full = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ? c + std::string(PrefSet::MaxLineBytes - 1, ' ')
                                                           : std::string(PrefSet::MaxLineBytes, c);
    };
    const std::vector<Case> cases = {
        {"empty file: everything 0 or empty, not the defaults", "", Lines({"0", "0", "0", "", "0", "0", "", ""})},
        {"three lines only", "5\r\n0\r\n78\r\n", Lines({"5", "0", "78", "", "0", "0", "", ""})},
        {"CR LF", Lines({"3", "1", "0", "proxy.lan", "3128", "2", "me", "secret"}),
         Lines({"3", "1", "0", "proxy.lan", "3128", "2", "me", "secret"})},
        {"LF alone reads the same", "3\n1\n0\nproxy.lan\n3128\n2\nme\nsecret\n",
         Lines({"3", "1", "0", "proxy.lan", "3128", "2", "me", "secret"})},
        {"last line without line end", "3\r\n1\r\n0\r\nproxy.lan\r\n3128\r\n2\r\nme\r\nsecret",
         Lines({"3", "1", "0", "proxy.lan", "3128", "2", "me", "secret"})},
        {"integers as atoi reads them", "12abc\n 7\n-3\nsrv\nabc\n\t-0042x\n",
         Lines({"12", "7", "-3", "srv", "0", "-42", "", ""})},
        {"integers beyond 32 bits are clamped", "99999999999\n-99999999999\n+5\n",
         Lines({"2147483647", "-2147483648", "5", "", "0", "0", "", ""})},
        {"250-byte text", "1\n1\n0\n" + longText + "\n8080\n", Lines({"1", "1", "0", longText, "8080", "0", "", ""})},
        {"ninth line ignored", NineLineFile, NineLineValues},
        {"lone CR stays in the line", "1\r\n1\r\n0\r\npro\rxy\r\n8\r\r\n0\r\nus\rer\r\npass\r",
         Lines({"1", "1", "0", "pro\rxy", "8", "0", "us\rer", "pass\r"})},
        {"Ctrl-Z ends the file", "7\r\n1\r\n0\r\nsrv\x1A" "ignored\r\n3128\r\n",
         Lines({"7", "1", "0", "srv", "0", "0", "", ""})},
        {"0xFF is an ordinary byte", "1\r\n1\r\n0\r\npro\xFFxy\r\n3128\r\n2\r\n\xFFuser\r\np\xFF\xFF\r\n",
         Lines({"1", "1", "0", "pro\xFFxy", "3128", "2", "\xFFuser", "p\xFF\xFF"})},
        {"NUL ends a text, the line goes on", std::string("1\n1\n0\nab\0cd\n3128\n", 17),
         Lines({"1", "1", "0", "ab", "3128", "0", "", ""})},
        {"eight lines of the longest value fill the bound whole",
         Lines({full('7'), full('1'), full('0'), full('s'), full('8'), full('2'), full('u'), full('p'), "ninth"}),
         Lines({"7", "1", "0", full('s'), "8", "2", full('u'), full('p')})},
        {"a line that runs past the bound ends the file there",
         "5\r\n1\r\n0\r\n" + std::string(PrefSet::MaxFileBytes, 's') + "\r\n3128\r\n2\r\nuser\r\npw\r\n",
         Lines({"5", "1", "0", full('s'), "0", "0", "", ""})},
        {"the bytes past the bound are not read",
         Lines({"5", "1", "0", "srv", "3128", "2"}) + std::string(PrefSet::MaxFileBytes - 24, 'u') + "\r\npw\r\n",
         Lines({"5", "1", "0", "srv", "3128", "2", full('u'), ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadedAndSaved(c.file), c.values);
    }
}

TEST_F(PrefSetTest, EverySetterRewritesTheWholeFile)
{
    struct Case {
        const char* name;
        std::function<bool(PrefSet&)> set;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"model", [](PrefSet& p) { return p.SetModelId(-42); },
         Lines({"-42", "0", "78", "old.srv", "81", "1", "olduser", "oldpw"})},
        {"flag", [](PrefSet& p) { return p.SetFlagValue(true); },
         Lines({"9", "1", "78", "old.srv", "81", "1", "olduser", "oldpw"})},
        {"server", [](PrefSet& p) { return p.SetProxyServer("proxy.example:81"); },
         Lines({"9", "0", "78", "proxy.example:81", "81", "1", "olduser", "oldpw"})},
        {"port", [](PrefSet& p) { return p.SetProxyPort(3128); },
         Lines({"9", "0", "78", "old.srv", "3128", "1", "olduser", "oldpw"})},
        {"logon type", [](PrefSet& p) { return p.SetLogonType(2); },
         Lines({"9", "0", "78", "old.srv", "81", "2", "olduser", "oldpw"})},
        {"user", [](PrefSet& p) { return p.SetProxyUser(""); },
         Lines({"9", "0", "78", "old.srv", "81", "1", "", "oldpw"})},
        {"password", [](PrefSet& p) { return p.SetProxyPassword("p\xFF s;w\td"); },
         Lines({"9", "0", "78", "old.srv", "81", "1", "olduser", "p\xFF s;w\td"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, NineLineFile);
        PrefSet prefs(path);
        EXPECT_TRUE(c.set(prefs));
        EXPECT_EQ(ReadBytes(path), c.file);
        EXPECT_EQ(FolderEntries(folder.Path()), Names{"pref.set"});
    }
}

TEST_F(PrefSetTest, SavedTextsReadBackUnchanged)
{
    const std::string high = "\x80\xE9\xFF caf\xE9 \x0B tab\t;\"quote\"";
    {
        PrefSet prefs(path);
        EXPECT_TRUE(prefs.SetProxyServer(("srv" + high).c_str()));
        EXPECT_TRUE(prefs.SetProxyPort(-1));
        EXPECT_TRUE(prefs.SetLogonType(1));
        EXPECT_TRUE(prefs.SetProxyUser(("user" + high).c_str()));
        EXPECT_TRUE(prefs.SetProxyPassword(("pw" + high).c_str()));
    }
    const PrefSet reread(path);
    EXPECT_EQ(reread.ProxyServer(), "srv" + high);
    EXPECT_EQ(reread.ProxyPort(), -1);
    EXPECT_EQ(reread.LogonType(), 1);
    EXPECT_EQ(reread.ProxyUser(), "user" + high);
    EXPECT_EQ(reread.ProxyPassword(), "pw" + high);
}

// A pasted line break must not shift the later values into other settings: the text setters drop
// every CR and LF, in memory and in the file.
TEST_F(PrefSetTest, LineBreaksInTextsNeverReachTheFile)
{
    const struct {
        const char* name;
        std::string text;
        std::string stored;
    } cases[] = {
        {"pasted lines", "evil\n9999\n2\nroot\nhunter2", "evil99992roothunter2"},
        {"CR LF", "evil\r\n9999\r\n2", "evil99992"},
        {"lone CR", "a\rb\r", "ab"},
        {"only breaks", "\r\n\n\r", ""},
        {"leading break", "\nsrv", "srv"},
    };
    const struct {
        const char* name;
        std::size_t line;  // from 0
        std::function<bool(PrefSet&, const char*)> set;
    } setters[] = {
        {"server", 3, [](PrefSet& p, const char* t) { return p.SetProxyServer(t); }},
        {"user", 6, [](PrefSet& p, const char* t) { return p.SetProxyUser(t); }},
        {"password", 7, [](PrefSet& p, const char* t) { return p.SetProxyPassword(t); }},
    };
    for (const auto& c : cases) {
        for (const auto& setter : setters) {
            SCOPED_TRACE(std::string(c.name) + ", " + setter.name);
            WriteBytes(path, NineLineFile);
            PrefSet prefs(path);
            EXPECT_TRUE(setter.set(prefs, c.text.c_str()));
            std::vector<std::string> values = {"9", "0", "78", "old.srv", "81", "1", "olduser", "oldpw"};
            values[setter.line] = c.stored;
            EXPECT_EQ(ReadBytes(path), Lines(values));
            const PrefSet reread(path);
            EXPECT_EQ(reread.ProxyPort(), 81);
            EXPECT_EQ(reread.LogonType(), 1);
            EXPECT_EQ((std::vector<std::string>{reread.ProxyServer(), reread.ProxyUser(), reread.ProxyPassword()}),
                      (std::vector<std::string>{prefs.ProxyServer(), prefs.ProxyUser(), prefs.ProxyPassword()}))
                << "the record holds what the file holds";
        }
    }
}

// A "pref.set" that is no regular file (a folder, a FIFO, a link to a device) is read as a missing
// one, without waiting: the defaults stay, and no save replaces it.
class NonRegularPrefSetTest : public PrefSetTest, public testing::WithParamInterface<NonRegularFileKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularPrefSetTest, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(NonRegularPrefSetTest, LeavesTheDefaultsAndIsNeverReplaced)
{
    GetParam().make(path);
    PrefSet prefs(path);
    EXPECT_FALSE(prefs.Load());
    EXPECT_EQ(prefs.ModelId(), 1);
    EXPECT_TRUE(prefs.FlagValue());
    EXPECT_EQ(prefs.ProxyPort(), 8080);
    EXPECT_EQ(prefs.LogonType(), 0);
    EXPECT_EQ(prefs.ProxyServer(), "");
    EXPECT_FALSE(prefs.SetModelId(3));
    EXPECT_FALSE(prefs.SetProxyServer("proxy"));
    EXPECT_EQ(prefs.ModelId(), 3) << "the value stays in memory";
    EXPECT_TRUE(IsNonRegularFile(path));
}

// Lines longer than MaxLineBytes: their first MaxLineBytes bytes are the value and the lines after
// them are read as usual; a text setter keeps no more, so no save writes a longer line.
TEST_F(PrefSetTest, LongLinesAreCutAtTheBound)
{
    const std::size_t bound = PrefSet::MaxLineBytes;
    const std::string server = std::string(bound, 's') + std::string(3 * bound, 't');
    const std::string user(bound + 1, 'u');
    const std::string model = "7" + std::string(2 * bound, '0');
    WriteBytes(path, Lines({model, "1", "0", server, "81", "2", user, "pw"}));
    PrefSet prefs(path);
    EXPECT_EQ(prefs.ModelId(), 2147483647) << "the first bytes of a long number, clamped";
    EXPECT_EQ(prefs.ProxyServer(), std::string(bound, 's'));
    EXPECT_EQ(prefs.ProxyPort(), 81);
    EXPECT_EQ(prefs.LogonType(), 2);
    EXPECT_EQ(prefs.ProxyUser(), std::string(bound, 'u'));
    EXPECT_EQ(prefs.ProxyPassword(), "pw");

    EXPECT_TRUE(prefs.SetProxyPassword(std::string(bound + 100, 'p').c_str()));
    EXPECT_EQ(prefs.ProxyPassword(), std::string(bound, 'p'));
    EXPECT_EQ(ReadBytes(path), Lines({"2147483647", "1", "0", std::string(bound, 's'), "81", "2", std::string(bound, 'u'),
                                      std::string(bound, 'p')}));
    // A line of exactly the bound is whole, and so is a last line without a line end.
    WriteBytes(path, Lines({"1", "1", "0", std::string(bound, 'x')}) + "80");
    const PrefSet exact(path);
    EXPECT_EQ(exact.ProxyServer(), std::string(bound, 'x'));
    EXPECT_EQ(exact.ProxyPort(), 80);
}

TEST_F(PrefSetTest, NullTextChangesNothingAndWritesNothing)
{
    const std::vector<std::function<bool(PrefSet&)>> setters = {
        [](PrefSet& p) { return p.SetProxyServer(nullptr); },
        [](PrefSet& p) { return p.SetProxyUser(nullptr); },
        [](PrefSet& p) { return p.SetProxyPassword(nullptr); },
    };
    for (const auto& set : setters) {
        WriteBytes(path, NineLineFile);
        PrefSet prefs(path);
        EXPECT_FALSE(set(prefs));
        EXPECT_EQ(ReadBytes(path), NineLineFile);
        EXPECT_EQ(prefs.ProxyServer(), "old.srv");
        EXPECT_EQ(prefs.ProxyUser(), "olduser");
        EXPECT_EQ(prefs.ProxyPassword(), "oldpw");

        std::filesystem::remove(path);
        PrefSet missing(path);
        EXPECT_FALSE(set(missing));
        EXPECT_FALSE(PathExists(path));
    }
}

// POSIX mode bits do not exist on Windows; the owner-only access list is checked in common_test.
#ifndef _WIN32
TEST_F(PrefSetTest, FileIsReadableByItsOwnerOnly)
{
    PrefSet prefs(path);
    EXPECT_TRUE(prefs.SetProxyPassword("secret"));
    EXPECT_EQ(FileMode(path), 0600u);

    chmod(path.c_str(), 0644);
    EXPECT_TRUE(prefs.SetModelId(2));
    EXPECT_EQ(FileMode(path), 0600u);
}
#endif

TEST_F(PrefSetTest, UnwritablePlaceFailsAndKeepsTheValueInMemory)
{
    WriteBytes(folder.File("plain"), "a regular file");
    for (const std::string& where : {folder.File("plain") + "/pref.set", folder.File("missing") + "/pref.set"}) {
        SCOPED_TRACE(where);
        PrefSet prefs(where);
        EXPECT_FALSE(prefs.SetModelId(5));
        EXPECT_EQ(prefs.ModelId(), 5);
        EXPECT_FALSE(prefs.SetProxyServer("srv"));
        EXPECT_EQ(prefs.ProxyServer(), "srv");
        EXPECT_EQ(FolderEntries(folder.Path()), Names{"plain"});
    }
}

TEST(PrefSetFullDiskTest, SaveFailsAndKeepsTheOldFileWhole)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string path = disk.File("pref.set");
    WriteBytes(path, NineLineValues);
    PrefSet prefs(path);
    ASSERT_TRUE(disk.Fill());

    EXPECT_FALSE(prefs.SetProxyPassword("new password"));
    EXPECT_EQ(prefs.ProxyPassword(), "new password");
    EXPECT_EQ(ReadBytes(path), NineLineValues);
    EXPECT_EQ(FolderEntries(disk.Path()), (Names{SmallDisk::FillerName, "pref.set"}));

    // With room again, the next save writes the whole record, the value kept in memory included.
    ASSERT_TRUE(disk.Free());
    EXPECT_TRUE(prefs.SetModelId(4));
    EXPECT_EQ(ReadBytes(path), Lines({"4", "0", "78", "old.srv", "81", "1", "olduser", "new password"}));
}

// Varpick and starter hold records of one file at once, each loaded at its start. Whatever the order
// of their saves, each keeps the other's lines as the file holds them then: Varpick's model and
// starter's proxy settings both survive.
TEST_F(PrefSetTest, TwoProgramsKeepEachOthersLines)
{
    const auto starterStores = [](PrefSet& p) {  // an OK in the proxy dialog: five setters
        p.SetProxyServer("new.proxy");
        p.SetProxyPort(3128);
        p.SetLogonType(2);
        p.SetProxyUser("alice");
        p.SetProxyPassword("s3cret");
    };
    const auto varpickSwitches = [](PrefSet& p) { p.SetModelId(7); };
    const std::string both = Lines({"7", "0", "78", "new.proxy", "3128", "2", "alice", "s3cret"});
    const struct {
        const char* name;
        std::vector<std::pair<bool, std::function<void(PrefSet&)>>> steps;  // true: Varpick's record
        std::string file;
    } cases[] = {
        {"starter, then Varpick", {{false, starterStores}, {true, varpickSwitches}}, both},
        {"Varpick, then starter", {{true, varpickSwitches}, {false, starterStores}}, both},
        {"between starter's five saves",
         {{false, [](PrefSet& p) { p.SetProxyServer("new.proxy"); }},
          {true, varpickSwitches},
          {false, [](PrefSet& p) { p.SetProxyPort(3128); }}},
         Lines({"7", "0", "78", "new.proxy", "3128", "1", "olduser", "oldpw"})},
        {"each twice", {{true, [](PrefSet& p) { p.SetModelId(5); }}, {false, starterStores}, {true, varpickSwitches},
                        {false, [](PrefSet& p) { p.SetProxyPort(3128); }}}, both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, NineLineFile);
        PrefSet varpick(path);
        PrefSet starter(path);
        for (const auto& [isVarpick, step] : c.steps)
            step(isVarpick ? varpick : starter);
        EXPECT_EQ(ReadBytes(path), c.file);
        // Each record holds what the file held at its last save for the lines it did not set.
        EXPECT_EQ(starter.ProxyServer(), "new.proxy");
        EXPECT_EQ(varpick.ModelId(), 7);
        EXPECT_EQ(FolderEntries(folder.Path()), Names{"pref.set"});
    }
}

// The lines a record never set come from the file as it is at the save, whatever changed them; when
// the file cannot be read then, the record's own values stand.
TEST_F(PrefSetTest, SaveTakesTheLinesItDidNotSetFromTheFileNow)
{
    WriteBytes(path, NineLineFile);
    PrefSet prefs(path);
    WriteBytes(path, Lines({"2", "1", "0", "other.srv", "99", "0", "", ""}) + "tenth\r\n");
    EXPECT_TRUE(prefs.SetModelId(4));
    EXPECT_EQ(ReadBytes(path), Lines({"4", "1", "0", "other.srv", "99", "0", "", ""}));
    WriteBytes(path, "3\r\n");
    EXPECT_TRUE(prefs.SetModelId(5));
    EXPECT_EQ(ReadBytes(path), Lines({"5", "0", "0", "", "0", "0", "", ""})) << "a short file's missing lines";

    std::filesystem::remove(path);
    EXPECT_TRUE(prefs.SetProxyServer("srv"));
    EXPECT_EQ(ReadBytes(path), Lines({"5", "0", "0", "srv", "0", "0", "", ""})) << "no file: the record's values";
}

// A "pref.set" of 20 GB (sparse: its first lines, then zeros) whose last value runs on into the
// zeros, and one of zeros alone: the load at start and the read before a save stop at the bound
// (reading on would take minutes), and the save writes the eight lines alone.
TEST_F(PrefSetTest, HugeFileIsReadOnlyToTheBound)
{
    const struct {
        const char* name;
        std::string start;
        std::string saved;
    } cases[] = {
        {"a password line that runs on", "3\r\n1\r\n0\r\nproxy\r\n3128\r\n2\r\nuser\r\npw",
         Lines({"4", "1", "0", "proxy", "3128", "2", "user", "pw"})},
        {"zeros alone", "", Lines({"4", "0", "0", "", "0", "0", "", ""})},
    };
    bool counted = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSparseFile(path, 20ull << 30);
        {
            std::fstream file(std::filesystem::u8path(path), std::ios::in | std::ios::out | std::ios::binary);
            file.write(c.start.data(), static_cast<std::streamsize>(c.start.size()));
            ASSERT_TRUE(file.good());
        }
        const std::optional<std::uint64_t> before = BytesReadByThisProcess();
        PrefSet prefs(path);
        EXPECT_TRUE(prefs.SetModelId(4));
        const std::optional<std::uint64_t> after = BytesReadByThisProcess();
        EXPECT_EQ(ReadBytes(path), c.saved);
        // Something was read: a count that stands still is no count.
        if (!before || !after || *after == *before) {
            counted = false;
            continue;
        }
        // Two reads of the bound, each rounded up to the stream's buffer.
        EXPECT_LT(*after - *before, 2 * (PrefSet::MaxFileBytes + 64 * 1024));
    }
    if (!counted)
        GTEST_SKIP() << "this system does not count the bytes a process reads";
}
