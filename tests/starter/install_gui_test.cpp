// Installing a database file: the check, the question, the copy, the boxes and the version label.
#include <optional>

#include "common/program_files.h"
#include "tests/support/case_names.h"
#include "tests/support/small_disk.h"
#include "tests/support/non_regular_files.h"
#include "vardb/db_file_header.h"
#include "tests/starter/starter_gui_fixture.h"
#include "tests/starter/starter_test_data.h"

namespace {

const char* const Invalid = "The specified file doesn't appear to be a valid database file";
const char* const Outdated = "It seems you are trying to install an outdated database file.\n\nDo you want to continue?";
const char* const Installed = "The database file was installed successfully";
const char* const Failed = "An unknown error occured while installing the database file";

}  // namespace

class InstallDatabaseTest : public StarterApp {
protected:
    // Runs InstallDatabase on path, answering a question with answer; the boxes it showed.
    std::vector<ShownMessage> Install(const std::string& path, int answer = wxYES)
    {
        std::vector<ShownMessage> shown;
        wxTEST_DIALOG(App().InstallDatabase(path), ExpectMessage(&shown, answer).Optional(),
                      ExpectMessage(&shown, answer).Optional());
        return shown;
    }
};

namespace {

struct InstallCase {
    const char* name;
    std::optional<DatabaseVersion> installed;
    std::optional<std::string> candidate;
    int answer;
    std::vector<std::string> boxes;
    bool copied;
};

// Built when the tests are registered, in main, not while statics are initialised.
std::vector<InstallCase> InstallCases()
{
    return {
        {"same version", 12, PackedDatabase(12), wxYES, {Installed}, true},
        {"newer", 12, PackedDatabase(13), wxYES, {Installed}, true},
        {"older, No keeps everything", 12, PackedDatabase(11), wxNO, {Outdated}, false},
        {"older, Yes installs", 12, PackedDatabase(11), wxYES, {Outdated, Installed}, true},
        {"-5 against none, No", std::nullopt, PackedDatabase(-5), wxNO, {Outdated}, false},
        {"-5 against none, Yes", std::nullopt, PackedDatabase(-5), wxYES, {Outdated, Installed}, true},
        {"-1 against none", std::nullopt, PackedDatabase(-1), wxYES, {Installed}, true},
        {"older, Cancel (Escape, close box) keeps everything", 12, PackedDatabase(11), wxCANCEL, {Outdated}, false},
        {"-5 against none, Cancel", std::nullopt, PackedDatabase(-5), wxCANCEL, {Outdated}, false},
        {"damaged pages, sound header", 12, ProbeOnly(14, 1024), wxYES, {Installed}, true},
        {"cut off after the probe (19 bytes)", 12, PackedDatabase(14).substr(0, 19), wxYES, {Invalid}, false},
        {"cut off mid-page", 12, PackedDatabase(14).substr(0, 4 + 1024 + 300), wxYES, {Invalid}, false},
        {"empty file", 12, std::string(), wxYES, {Invalid}, false},
        {"18 bytes", 12, PackedDatabase(14).substr(0, 18), wxYES, {Invalid}, false},
        {"plain SQLite", 12, std::string("\x0E\0\0\0SQLite format 3\0", 20) + std::string(200, '\0'), wxYES,
         {Invalid}, false},
        {"missing path", 12, std::nullopt, wxYES, {Invalid}, false},
    };
}

}  // namespace

class InstallCaseTest : public InstallDatabaseTest, public testing::WithParamInterface<InstallCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, InstallCaseTest, testing::ValuesIn(InstallCases()), CaseName());

TEST_P(InstallCaseTest, FollowsTheCheckAndTheAnswer)
{
    const InstallCase& c = GetParam();
    if (c.installed)
        WriteDatabase(*c.installed);
    ASSERT_TRUE(Start());
    const std::string installedBefore = c.installed ? ReadBytes(File(DatabaseFileName)) : std::string();
    const std::string labelBefore = VersionLabel();
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("new db.zerladb");
    if (c.candidate)
        WriteBytes(candidate, *c.candidate);

    const std::vector<ShownMessage> shown = Install(candidate, c.answer);
    EXPECT_EQ(c.boxes, Messages(shown));
    for (const ShownMessage& box : shown) {
        EXPECT_EQ("Install Database", box.caption);
        const long icon = box.message == Outdated ? wxICON_QUESTION
                          : box.message == Installed ? wxICON_INFORMATION
                                                     : wxICON_ERROR;
        EXPECT_TRUE(box.style & icon) << box.message;
        EXPECT_EQ(box.message == Outdated, (box.style & wxYES_NO) == wxYES_NO) << box.message;
    }
    if (c.copied) {
        EXPECT_EQ(*c.candidate, ReadBytes(File(DatabaseFileName)));
        EXPECT_EQ(*c.candidate, ReadBytes(candidate)) << "the candidate stays where it was";
        EXPECT_EQ("Current Version: " + std::to_string(starter::Controller::ReadDatabaseVersion(candidate)),
                  VersionLabel());
    } else {
        EXPECT_EQ(c.installed.has_value(), PathExists(File(DatabaseFileName)));
        if (c.installed) {
            EXPECT_EQ(installedBefore, ReadBytes(File(DatabaseFileName)));
        }
        EXPECT_EQ(labelBefore, VersionLabel()) << "no copy, no new label";
    }
}

// A candidate that is no regular file (a folder, a FIFO, a link to a device, a device or a pipe) is
// refused at once, as one that cannot be read.
class NonRegularCandidateTest : public InstallDatabaseTest, public testing::WithParamInterface<NonRegularFileKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularCandidateTest, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(NonRegularCandidateTest, IsRefused)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    const std::string installedBefore = ReadBytes(File(DatabaseFileName));
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("new.zerladb");
    GetParam().make(candidate);
    EXPECT_EQ(std::vector<std::string>{Invalid}, Messages(Install(candidate)));
    EXPECT_EQ(installedBefore, ReadBytes(File(DatabaseFileName)));
    EXPECT_EQ("Current Version: 12", VersionLabel());
}

TEST_F(InstallDatabaseTest, DevicesAndPipesAreRefused)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    const DeviceNames devices;
    for (const std::string& device : devices.Paths())
        EXPECT_EQ(std::vector<std::string>{Invalid}, Messages(Install(device))) << device;
    EXPECT_EQ("Current Version: 12", VersionLabel());
}

// A candidate over the size limit whose header would pass the check (sparse: it takes no room on
// disk) is refused before anything of it is copied.
TEST_F(InstallDatabaseTest, CandidateOverTheSizeLimitIsRefused)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    const std::string installedBefore = ReadBytes(File(DatabaseFileName));
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("huge.zerladb");
    constexpr std::uint32_t Pages = MaxImageBytes / 65536 + 1;
    WriteBytes(candidate, PackImage(HeaderOnlyImage(1, Pages, true, 100), 14));
    WriteSparseFile(candidate, VersionPrefixLength + 65536ULL * Pages);
    EXPECT_EQ(std::vector<std::string>{Invalid}, Messages(Install(candidate)));
    EXPECT_EQ(installedBefore, ReadBytes(File(DatabaseFileName)));
    EXPECT_EQ("Current Version: 12", VersionLabel());
}

// "vars.zerladb" and "pref.set" in the program folder are no regular files: starter starts without
// waiting, with no installed version and the default settings, and never replaces them.
class NonRegularProgramFolderTest : public InstallDatabaseTest, public testing::WithParamInterface<NonRegularFileKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularProgramFolderTest, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(NonRegularProgramFolderTest, StartsAndReplacesNothing)
{
    GetParam().make(File(DatabaseFileName));
    GetParam().make(File(PrefFileName));
    ASSERT_TRUE(Start());
    EXPECT_EQ("Current Version: -1", VersionLabel());
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("new.zerladb");
    WriteBytes(candidate, PackedDatabase(13));
    EXPECT_EQ(std::vector<std::string>{Failed}, Messages(Install(candidate)));
    EXPECT_TRUE(IsNonRegularFile(File(DatabaseFileName)));
    EXPECT_TRUE(IsNonRegularFile(File(PrefFileName)));
}

TEST_F(InstallDatabaseTest, InstallingTheInstalledFileKeepsIt)
{
    WriteDatabase(12);
    const std::string before = ReadBytes(File(DatabaseFileName));
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::vector<std::string>{Installed}, Messages(Install(File(DatabaseFileName))));
    EXPECT_EQ(before, ReadBytes(File(DatabaseFileName)));
}

// A program folder on a full disk: the copy fails part-way, and the installed database must survive
// byte for byte, with no leftover beside it.
TEST_F(InstallDatabaseTest, FailedCopyLeavesTheOldDatabaseWhole)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    SetProgramFolder(disk.Path());
    const std::string old = ProbeOnly(12, 512);
    WriteBytes(File(DatabaseFileName), old);
    ASSERT_TRUE(disk.Fill());
    ASSERT_TRUE(Start());
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("new.zerladb");
    WriteBytes(candidate, ProbeOnly(13, 64 * 1024));

    const std::vector<ShownMessage> shown = Install(candidate);
    ASSERT_EQ(std::vector<std::string>{Failed}, Messages(shown));
    EXPECT_TRUE(shown[0].style & wxICON_ERROR);
    EXPECT_EQ(old, ReadBytes(File(DatabaseFileName)));
    EXPECT_EQ("Current Version: 12", VersionLabel()) << "refreshed from the file that is still there";
    // "lang" is the catalogs' link.
    EXPECT_EQ((std::vector<std::string>{SmallDisk::FillerName, "lang", DatabaseFileName}), FolderEntries(disk.Path()));
    TearDown();  // before the disk goes
}
