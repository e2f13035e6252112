// The database update: the download program's arguments, its exit code, and a program that cannot
// start. A fake download program of ours records its arguments, NUL-separated, and exits as told.
#include <filesystem>
#include <optional>

#include <wx/log.h>

#include "common/program_files.h"
#include "starter/window_ids.h"
#include "tests/starter/starter_gui_fixture.h"
#include "tests/support/case_names.h"

namespace {

// The expected text for every failing exit code and for a killed program; it is matched word for
// word.
const char* const ConnectionError =
    "An error occured while fetching a new database file. Are you sure you are connected to the internet?";
// The expected text after exit 0.
const char* const UpToDate = "No database updates available.";

// Collects the toolkit's log messages while it lives.
class CapturedLog : public wxLog {
public:
    // Construction makes this object the active log target and keeps the target it replaced. The
    // destructor puts that one back, so messages are captured only while the object lives.
    CapturedLog() : previous(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(previous); }
    std::vector<std::string> messages;

protected:
    // Every message is stored as UTF-8 whatever its level; the level is not looked at.
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { messages.push_back(Utf8(message)); }

private:
    wxLog* previous;
};

}  // namespace

class UpdateDatabaseTest : public StarterApp {
protected:
    // The fake download program: records its arguments, then follows action (an exit or a kill).
    void WriteDownloadProgram(const std::string& action) { WriteProgram("Fetchora.exe", "args fetchora.args\n" + action); }

    // The arguments the download program got, its own path first; empty when it did not run.
    std::vector<std::string> RecordedArguments() const { return StarterApp::RecordedArguments("fetchora.args"); }

    // Clicks "Update Database" and waits until the download program's end has shown its box.
    std::vector<ShownMessage> RunUpdate()
    {
        std::vector<ShownMessage> shown;
        // The program runs on its own, and its end shows the box later. So the click and a wait
        // for that box both sit inside the dialog block, while the expectation is active.
        wxTEST_DIALOG(
            {
                Click(starter::ID_UPDATE_DATABASE);
                EXPECT_TRUE(WaitFor([&] { return !shown.empty(); })) << "the download program's end never came";
            },
            ExpectMessage(&shown));
        // All recorded boxes are returned, so callers can assert there was exactly one.
        return shown;
    }

    // The same for logon type 1: the prompt is answered with typed.
    std::vector<ShownMessage> RunUpdateWithPassword(const wxString& typed, ShownPrompt& prompt)
    {
        std::vector<ShownMessage> shown;
        // The password prompt is expected before the message box, in the order the update shows
        // them.
        wxTEST_DIALOG(
            {
                Click(starter::ID_UPDATE_DATABASE);
                EXPECT_TRUE(WaitFor([&] { return !shown.empty(); })) << "the download program's end never came";
            },
            ExpectPassword(&prompt, typed), ExpectMessage(&shown));
        return shown;
    }
};

namespace {

struct ArgumentsCase {
    const char* name;
    // Empty means no database is written before start.
    std::optional<DatabaseVersion> installed;
    std::string server;
    int port;
    int logonType;
    std::string user;
    std::string password;
    std::vector<std::string> arguments;  // after the program's path
};

// Logon type 0 sends only version, server and port, even with a user and password stored. Types 2
// and 5 add user and password. No database is sent as -1. Empty values keep their places as empty
// arguments. The Windows-1252 case expects the UTF-8 bytes listed.
const ArgumentsCase argumentsCases[] = {
    {"anonymous", 12, "proxy", 8080, 0, "bob", "pw", {"12", "proxy", "8080"}},
    {"no database installed", std::nullopt, "proxy", 8080, 0, "", "", {"-1", "proxy", "8080"}},
    {"empty server keeps its place", 12, "", 8080, 0, "", "", {"12", "", "8080"}},
    {"store password", 12, "proxy", 3128, 2, "bob", "pw", {"12", "proxy", "3128", "bob", "pw"}},
    {"type 5 as store", 12, "proxy", 3128, 5, "bob", "pw", {"12", "proxy", "3128", "bob", "pw"}},
    {"empty user and password", 12, "proxy", 3128, 2, "", "", {"12", "proxy", "3128", "", ""}},
    {"blanks, quotes and shell text stay single arguments", 12, "my proxy", 80, 2, "a \"b\" 'c'",
     "x; touch pwned; $(touch pwned2) `touch pwned3`",
     {"12", "my proxy", "80", "a \"b\" 'c'", "x; touch pwned; $(touch pwned2) `touch pwned3`"}},
    {"Windows-1252 bytes reach the program as text", 12, "pr\xF6xy", 80, 2, "J\xFCrgen", "\x80",
     {"12", "pr\xC3\xB6xy", "80", "J\xC3\xBCrgen", "\xE2\x82\xAC"}},
};

}  // namespace

class UpdateArgumentsTest : public UpdateDatabaseTest, public testing::WithParamInterface<ArgumentsCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, UpdateArgumentsTest, testing::ValuesIn(argumentsCases), CaseName());

TEST_P(UpdateArgumentsTest, FollowTheLogonType)
{
    const ArgumentsCase& c = GetParam();
    // Only a present version writes a database, so the nullopt case starts without one and expects
    // -1.
    if (c.installed)
        WriteDatabase(*c.installed);
    WritePrefSet(c.server, c.port, c.logonType, c.user, c.password);
    WriteDownloadProgram("exit 0");
    ASSERT_TRUE(Start());
    const std::vector<ShownMessage> shown = RunUpdate();
    // The recorded list starts with the program's own path, so the expected list is that path
    // followed by the case's arguments.
    std::vector<std::string> expected = {ProgramPath("Fetchora.exe")};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(expected, RecordedArguments());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(UpToDate, shown[0].message);
    // The shell-text case's marker files must not exist: each preference value reaches the program
    // as one argument, and no shell reads it.
    EXPECT_FALSE(PathExists(File("pwned")) || PathExists(File("pwned2")) || PathExists(File("pwned3")));
}

namespace {

struct TypedCase {
    const char* name;
    const char* typed;
};

// An empty typed password must still be sent as an empty last argument.
const TypedCase typedCases[] = {{"typed", "typed pw \"x\""}, {"empty", ""}};

}  // namespace

class AskForPasswordTest : public UpdateDatabaseTest, public testing::WithParamInterface<TypedCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, AskForPasswordTest, testing::ValuesIn(typedCases), CaseName());

TEST_P(AskForPasswordTest, SendsTheTypedOne)
{
    const TypedCase& c = GetParam();
    WriteDatabase(7);
    // Logon type 1 brings the prompt. The expected arguments end with the typed text, so the
    // stored password is never sent.
    WritePrefSet("proxy", 3128, 1, "bob", "stored never used");
    WriteDownloadProgram("exit 0");
    ASSERT_TRUE(Start());
    ShownPrompt prompt;
    // The returned boxes are not checked here; only the prompt and the recorded arguments are.
    RunUpdateWithPassword(wxString::FromUTF8(c.typed), prompt);
    EXPECT_EQ("Enter your proxy password", prompt.message);
    EXPECT_EQ("Enter password", prompt.caption);
    EXPECT_TRUE(prompt.masked);
    EXPECT_EQ((std::vector<std::string>{ProgramPath("Fetchora.exe"), "7", "proxy", "3128", "bob", c.typed}),
              RecordedArguments());
}

TEST_F(UpdateDatabaseTest, CancelAtThePromptStartsNothing)
{
    // The bytes of the preference file are kept, so the test can show that cancelling leaves it as
    // it was.
    WritePrefSet("proxy", 3128, 1, "bob", "");
    const std::string prefBefore = ReadBytes(File("pref.set"));
    WriteDownloadProgram("exit 0");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([] { return !HasChildProcess(); })) << "programs of earlier tests collected";
    ShownPrompt prompt;
    // Only the prompt is expected. Cancelling must show no message box, since any unexpected box
    // would fail the test.
    wxTEST_DIALOG(Click(starter::ID_UPDATE_DATABASE), ExpectPassword(&prompt, "typed", wxID_CANCEL));
    EXPECT_EQ(1, prompt.count);
    EXPECT_FALSE(HasChildProcess()) << "a started download program would be a child by now";
    // An empty recording means the download program never ran.
    EXPECT_TRUE(RecordedArguments().empty());
    EXPECT_EQ(prefBefore, ReadBytes(File("pref.set")));
}

namespace {

struct ExitCase {
    const char* name;
    std::string action;
    // Whether a version-13 file is placed at the new-database name before the update.
    bool newFile;
    std::string message;
    std::string caption;
    DatabaseVersion labelAfter;
};

// A POSIX exit status is 8 bits, so a program's -1 arrives as 255, and 200 is read as 200 - 256 =
// -56. Kills also count as connection errors. Exit 3 installs the new file, and without one it is
// refused.
const ExitCase exitCases[] = {
#ifdef _WIN32
    // A Windows exit code is a signed 32-bit number.
    {"exit -1", "exit -1", false, ConnectionError, "Connection error", 12},
    {"exit -56", "exit -56", false, ConnectionError, "Connection error", 12},
#else
    {"exit -1 (status 255)", "exit 255", false, ConnectionError, "Connection error", 12},
    {"status 200 reads as -56", "exit 200", false, ConnectionError, "Connection error", 12},
    {"killed", "kill KILL", false, ConnectionError, "Connection error", 12},
    {"terminated", "kill TERM", false, ConnectionError, "Connection error", 12},
#endif
    {"exit 0", "exit 0", false, UpToDate, "Database up to date", 12},
    {"exit 3 installs the new file", "exit 3", true, "The database file was installed successfully",
     "Install Database", 13},
    {"exit 3 without a new file", "exit 3", false, "The specified file doesn't appear to be a valid database file",
     "Install Database", 12},
};

}  // namespace

class ExitCodeTest : public UpdateDatabaseTest, public testing::WithParamInterface<ExitCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ExitCodeTest, testing::ValuesIn(exitCases), CaseName());

TEST_P(ExitCodeTest, DecidesTheOutcome)
{
    const ExitCase& c = GetParam();
    WriteDatabase(12);
    // The version-13 file goes where the download program would leave it, before the update runs.
    if (c.newFile)
        WritePackedDatabase(File(NewDatabaseFileName), "", 13);
    WriteDownloadProgram(c.action);
    ASSERT_TRUE(Start());
    const std::vector<ShownMessage> shown = RunUpdate();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(c.message, shown[0].message);
    EXPECT_EQ(c.caption, shown[0].caption);
    // Outcomes other than an install show a plain box with OK only and no icon. Masking with both
    // OK and YES_NO checks that OK alone is set.
    if (c.caption != "Install Database") {
        EXPECT_EQ(wxOK, shown[0].style & (wxOK | wxYES_NO));
        EXPECT_FALSE(shown[0].style & (wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION));
    }
    EXPECT_EQ("Current Version: " + std::to_string(c.labelAfter), VersionLabel());
    // Holds both ways: after an install the new file is still there, and without one none appears.
    EXPECT_EQ(c.newFile, PathExists(File(NewDatabaseFileName))) << "the new file is copied, not moved";
}

TEST_F(UpdateDatabaseTest, ProgramFolderWithBlanksAndPercentSigns)
{
    // Blanks and percent signs in the folder name must neither split the path nor change it, so
    // the program is still found and gets its own path whole.
    const std::string programs = folder.File("Zerla %d 100% files");
    ASSERT_TRUE(std::filesystem::create_directory(programs));
    SetProgramFolder(programs);
    WriteDatabase(12);
    WriteDownloadProgram("exit 0");
    ASSERT_TRUE(Start());
    RunUpdate();
    // No preference file is written, and the arguments expected are version, an empty server and
    // port 8080.
    EXPECT_EQ((std::vector<std::string>{ProgramPath("Fetchora.exe"), "12", "", "8080"}), RecordedArguments());
}

// A folder name outside any one code page: the version is read, and the download program is found
// and gets its own path whole.
TEST_F(UpdateDatabaseTest, ProgramFolderNamedInAnyScript)
{
    // The folder name is given here as UTF-8 bytes.
    const std::string programs = folder.File("Zerla \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9");
    // u8path makes the name read as UTF-8 when the folder is created, whatever the narrow code
    // page is.
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(programs)));
    SetProgramFolder(programs);
    WriteDatabase(12);
    WriteDownloadProgram("exit 0");
    ASSERT_TRUE(Start());
    // The version label shows that the database inside this folder was read.
    EXPECT_EQ("Current Version: 12", VersionLabel());
    RunUpdate();
    EXPECT_EQ((std::vector<std::string>{ProgramPath("Fetchora.exe"), "12", "", "8080"}), RecordedArguments());
}

namespace {

struct UnstartableCase {
    const char* name;
    bool present;
};

// Missing writes no file; not executable writes one that cannot be started.
const UnstartableCase unstartableCases[] = {{"missing", false}, {"not executable", true}};

}  // namespace

class UnstartableProgramTest : public UpdateDatabaseTest, public testing::WithParamInterface<UnstartableCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, UnstartableProgramTest, testing::ValuesIn(unstartableCases), CaseName());

TEST_P(UnstartableProgramTest, IsReportedAndNothingElseHappens)
{
    if (GetParam().present)
#ifdef _WIN32
        WriteBytes(ProgramPath("Fetchora.exe"), "not a program\r\n");  // no program image
#else
        // A script that would leave a ran marker beside itself if ever run, so the marker's
        // absence below shows it never ran.
        WriteBytes(ProgramPath("Fetchora.exe"), "#!/bin/bash\ntouch \"$(dirname \"$0\")/ran\"\n");
#endif
    WriteDatabase(12);
    ASSERT_TRUE(Start());
    // Children of earlier tests are collected first, so the check after the click sees only what
    // this click started.
    ASSERT_TRUE(WaitFor([] { return !HasChildProcess(); })) << "programs of earlier tests collected";
    // Log capture begins only here, so start-up messages are not counted.
    CapturedLog log;
    Click(starter::ID_UPDATE_DATABASE);  // any box would fail the test: none is expected
    EXPECT_FALSE(HasChildProcess()) << "nothing was started";
    // Yielding lets any delayed message or box arrive before the count is checked.
    YieldUI();
    std::string all;
    for (const std::string& message : log.messages)
        all += message + "\n";
    // Exactly one message is allowed, and it must name the program's path. On failure all messages
    // are printed.
    ASSERT_EQ(1u, log.messages.size()) << all;
    EXPECT_NE(std::string::npos, log.messages[0].find(ProgramPath("Fetchora.exe"))) << log.messages[0];
    EXPECT_FALSE(PathExists(File("ran")));
    EXPECT_EQ("Current Version: 12", VersionLabel());
}
