// Installing a database file: the check, the question, the copy, the boxes and the version label.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "common/program_files.h"
#include "starter/window_ids.h"
#include "tests/support/case_names.h"
#include "tests/support/hostile_images.h"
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
const char* const InstallQuestion = "Do you want to install the new database file?";

// A file one page over the size limit with a header that passes the check: sparse, it takes no room
// on disk.
void WriteOversizedDatabase(const std::string& path)
{
    constexpr std::uint32_t Pages = MaxImageBytes / 65536 + 1;
    WriteBytes(path, PackImage(HeaderOnlyImage(1, Pages, true, 100), 14));
    std::error_code error;
    std::filesystem::resize_file(std::filesystem::u8path(path), VersionPrefixLength + 65536ULL * Pages, error);
    ASSERT_FALSE(error) << error.message();
}

// True when the files at a and b hold the same bytes; compared a chunk at a time, so that files of
// hundreds of MB are never held whole.
bool SameBytes(const std::string& a, const std::string& b)
{
    std::ifstream first(std::filesystem::u8path(a), std::ios::binary);
    std::ifstream second(std::filesystem::u8path(b), std::ios::binary);
    std::vector<char> x(1 << 20);
    std::vector<char> y(x.size());
    while (first && second) {
        first.read(x.data(), static_cast<std::streamsize>(x.size()));
        second.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (first.gcount() != second.gcount() || !std::equal(x.begin(), x.begin() + first.gcount(), y.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

// Answers a message box as ExpectMessage does, after running change: what happens to a file on disk
// while the box is open.
class ExpectMessageAfter : public ExpectMessage {
public:
    ExpectMessageAfter(std::vector<ShownMessage>* shown, int answer, std::function<void()> action)
        : ExpectMessage(shown, answer), change(std::move(action))
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        change();
        return ExpectMessage::OnInvoked(dialog);
    }

private:
    std::function<void()> change;
};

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
// disk) is refused before anything of it is read.
TEST_F(InstallDatabaseTest, CandidateOverTheSizeLimitIsRefused)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    const std::string installedBefore = ReadBytes(File(DatabaseFileName));
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("huge.zerladb");
    WriteOversizedDatabase(candidate);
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

namespace {

// Where the candidate comes from: the command line (the question "install?" is open while it
// changes) or the download program's "varsnew.zerladb" (an older one: the question "outdated" is).
enum class Route { CommandLine, Download };

// What becomes of the candidate on disk while the question is open.
enum class Change { OverTheSizeLimit, OtherDatabase, Removed };

struct ChangedCandidateCase {
    const char* name;
    Route route;
    Change change;
    int answer;
};

const ChangedCandidateCase changedCandidateCases[] = {
    {"command line, over the size limit, Yes", Route::CommandLine, Change::OverTheSizeLimit, wxYES},
    {"command line, other database, Yes", Route::CommandLine, Change::OtherDatabase, wxYES},
    {"command line, removed, Yes", Route::CommandLine, Change::Removed, wxYES},
    {"command line, over the size limit, No", Route::CommandLine, Change::OverTheSizeLimit, wxNO},
    {"download, over the size limit, Yes", Route::Download, Change::OverTheSizeLimit, wxYES},
    {"download, other database, Yes", Route::Download, Change::OtherDatabase, wxYES},
    {"download, removed, Yes", Route::Download, Change::Removed, wxYES},
    {"download, over the size limit, No", Route::Download, Change::OverTheSizeLimit, wxNO},
};

}  // namespace

class ChangedCandidateTest : public InstallDatabaseTest, public testing::WithParamInterface<ChangedCandidateCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ChangedCandidateTest, testing::ValuesIn(changedCandidateCases), CaseName());

// The candidate changes on disk while a question about it is open (a download still being written,
// another file saved under its name): Yes installs the file that was checked, byte for byte, and No
// changes nothing.
TEST_P(ChangedCandidateTest, InstallsTheCheckedFileOrNothing)
{
    const ChangedCandidateCase& c = GetParam();
    WriteDatabase(12);
    const std::string installedBefore = ReadBytes(File(DatabaseFileName));
    TempFolder elsewhere;
    const bool fromCommandLine = c.route == Route::CommandLine;
    const std::string candidate = fromCommandLine ? elsewhere.File("new.zerladb") : File(NewDatabaseFileName);
    const DatabaseVersion checkedVersion = fromCommandLine ? 13 : 11;
    const std::string checked = ProbeOnly(checkedVersion, 64 * 1024);
    WriteBytes(candidate, checked);
    const auto change = [&] {
        switch (c.change) {
        case Change::OverTheSizeLimit: WriteOversizedDatabase(candidate); break;
        case Change::OtherDatabase: WriteBytes(candidate, PackedDatabase(20)); break;
        case Change::Removed: std::filesystem::remove(std::filesystem::u8path(candidate)); break;
        }
    };

    std::vector<ShownMessage> shown;
    const std::vector<std::string> expected =
        c.answer == wxYES ? std::vector<std::string>{fromCommandLine ? InstallQuestion : Outdated, Installed}
                          : std::vector<std::string>{fromCommandLine ? InstallQuestion : Outdated};
    if (fromCommandLine) {
        wxTEST_DIALOG(EXPECT_TRUE(Start({candidate})), ExpectMessageAfter(&shown, c.answer, change),
                      ExpectMessage(&shown).Optional());
    } else {
        WriteProgram("Fetchora.exe", "exit 3");
        ASSERT_TRUE(Start());
        wxTEST_DIALOG(
            {
                Click(starter::ID_UPDATE_DATABASE);
                EXPECT_TRUE(WaitFor([&] { return shown.size() == expected.size(); }))
                    << "the download program's end never came";
            },
            ExpectMessageAfter(&shown, c.answer, change), ExpectMessage(&shown).Optional());
    }
    EXPECT_EQ(expected, Messages(shown));
    if (c.answer == wxYES) {
        // Compared as a whole: a wrong file may be hundreds of MB, too much to print.
        const std::string installed = ReadBytes(File(DatabaseFileName));
        EXPECT_TRUE(checked == installed) << "the checked bytes, not what replaced them: " << installed.size()
                                          << " bytes installed";
        EXPECT_EQ("Current Version: " + std::to_string(checkedVersion), VersionLabel());
    } else {
        EXPECT_EQ(installedBefore, ReadBytes(File(DatabaseFileName)));
        EXPECT_EQ("Current Version: 12", VersionLabel());
    }
}

// The file is read before the question "install?": one that becomes a database only while the
// question is open is still the file that was no database.
TEST_F(InstallDatabaseTest, CommandLineFileIsReadBeforeTheQuestion)
{
    WriteDatabase(12);
    const std::string installedBefore = ReadBytes(File(DatabaseFileName));
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("new.zerladb");
    WriteBytes(candidate, "not a database yet");
    std::vector<ShownMessage> shown;
    wxTEST_DIALOG(EXPECT_TRUE(Start({candidate})),
                  ExpectMessageAfter(&shown, wxYES, [&] { WriteBytes(candidate, PackedDatabase(13)); }),
                  ExpectMessage(&shown));
    EXPECT_EQ((std::vector<std::string>{InstallQuestion, Invalid}), Messages(shown));
    EXPECT_EQ(installedBefore, ReadBytes(File(DatabaseFileName)));
    EXPECT_EQ("Current Version: 12", VersionLabel());
}

// The largest file the check takes is read whole and installed whole.
TEST_F(InstallDatabaseTest, CandidateAtTheSizeLimitIsInstalledWhole)
{
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    TempFolder elsewhere;
    const std::string candidate = elsewhere.File("largest.zerladb");
    ASSERT_TRUE(WriteValidDatabaseOfImageSize(candidate, MaxImageBytes, 14));
    EXPECT_EQ(std::vector<std::string>{Installed}, Messages(Install(candidate)));
    EXPECT_TRUE(SameBytes(candidate, File(DatabaseFileName)));
    EXPECT_EQ("Current Version: 14", VersionLabel());
}
