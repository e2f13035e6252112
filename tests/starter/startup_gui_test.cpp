// Start-up with its command line, the translations, and the tool launch ids.
#include <cstdlib>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include "common/program_files.h"
#include "starter/window_ids.h"
#include "tests/starter/starter_gui_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/environment.h"
#include "tests/support/non_regular_files.h"

namespace {

// The first box on every install path; the answer, undecodable-name and non-regular cases all
// expect it as their first message.
const char* const InstallQuestion = "Do you want to install the new database file?";

}  // namespace

namespace {

// One answer to the install question: the button given, the text of every box expected in order,
// and the version label expected once start-up has finished.
struct AnswerCase {
    const char* name;
    int answer;
    std::vector<std::string> boxes;
    std::string label;
};

// The installed version is 12 and the offered one is 13. Only Yes moves the label to 13 and adds a
// success box. No and Cancel leave 12 and show only the question.
const AnswerCase answerCases[] = {
    {"Yes installs", wxYES, {InstallQuestion, "The database file was installed successfully"}, "Current Version: 13"},
    {"No changes nothing", wxNO, {InstallQuestion}, "Current Version: 12"},
    {"Cancel (Escape, close box) changes nothing", wxCANCEL, {InstallQuestion}, "Current Version: 12"},
};

}  // namespace

class OneArgumentTest : public StarterApp, public testing::WithParamInterface<AnswerCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, OneArgumentTest, testing::ValuesIn(answerCases), CaseName());

TEST_P(OneArgumentTest, AsksToInstallIt)
{
    const AnswerCase& c = GetParam();
    // Installing version 12 first gives a label that differs from the offered file's 13, so an
    // install shows in the label.
    WriteDatabase(12);
    TempFolder elsewhere;
    // The offered file sits in its own temporary folder, apart from the program folder's database,
    // so only the command-line path can lead to it.
    WritePackedDatabase(elsewhere.File("new.zerladb"), "", 13);
    std::vector<ShownMessage> shown;
    // The first expected box takes the case's answer. The second is optional because only Yes is
    // followed by a result box.
    wxTEST_DIALOG(EXPECT_TRUE(Start({elsewhere.File("new.zerladb")})),
                  ExpectMessage(&shown, c.answer), ExpectMessage(&shown).Optional());
    EXPECT_EQ(c.boxes, Messages(shown));
    // Guards the reads of shown[0] below, which would be out of range on an empty list.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ("Install Database", shown[0].caption);
    EXPECT_TRUE(shown[0].style & wxICON_QUESTION);
    // The question must come only after the main window is already up.
    EXPECT_TRUE(shown[0].mainWindowShown);
    EXPECT_EQ(c.label, VersionLabel());
}

namespace {

// A command line that must lead to no box at all; the expected label stays at the installed 12.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    bool inFolder;  // the arguments name files in a folder of their own
};

// With a valid version-13 file ready, no argument, two arguments naming that file and three plain
// words must all start without the question. Of these counts, only a single argument leads to it.
const CommandLineCase commandLineCases[] = {
    {"none", {}, false},
    {"two database files", {"new.zerladb", "new.zerladb"}, true},
    {"three words", {"a", "b", "c"}, false},
};

}  // namespace

class OtherArgumentCountTest : public StarterApp, public testing::WithParamInterface<CommandLineCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, OtherArgumentCountTest, testing::ValuesIn(commandLineCases), CaseName());

TEST_P(OtherArgumentCountTest, AsksNothing)
{
    WriteDatabase(12);
    TempFolder elsewhere;
    WritePackedDatabase(elsewhere.File("new.zerladb"), "", 13);
    std::vector<std::string> arguments = GetParam().arguments;
    // Only the two-file case is turned into full paths into elsewhere. Both arguments then name a
    // real database, so only their count keeps the question away.
    if (GetParam().inFolder) {
        for (std::string& argument : arguments)
            argument = elsewhere.File(argument);
    }
    // No dialog expectation is set, so a box would fail the test, as the trailing comment says.
    EXPECT_TRUE(Start(arguments));  // a box would fail the test
    // Streaming the argument count tells in a failure message which case failed.
    EXPECT_EQ("Current Version: 12", VersionLabel()) << arguments.size();
}

// Windows file names and arguments are UTF-16: there is no name the locale cannot decode there.
#ifndef _WIN32
namespace {

// A version of 0 means the file is written as plain bytes instead of a database.
struct UndecodableCase {
    const char* name;
    DatabaseVersion version;
    std::vector<std::string> boxes;
    std::string label;
};

// Both cases answer Yes. Version 13 ends in the success box and label 13, and version 0 ends in
// the refusal box with the label still at 12.
const UndecodableCase undecodableCases[] = {
    {"a database is installed", 13, {InstallQuestion, "The database file was installed successfully"},
     "Current Version: 13"},
    {"no database is refused", 0, {InstallQuestion, "The specified file doesn't appear to be a valid database file"},
     "Current Version: 12"},
};

}  // namespace

class UndecodableArgumentTest : public StarterApp, public testing::WithParamInterface<UndecodableCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, UndecodableArgumentTest, testing::ValuesIn(undecodableCases), CaseName());

// A file name in Latin-1 under a UTF-8 locale: the toolkit cannot decode it and drops it from its
// own argument list, but the bytes still name the file, so the question comes and the install works.
TEST_P(UndecodableArgumentTest, StillNamesTheFile)
{
    const UndecodableCase& c = GetParam();
    WriteDatabase(12);
    TempFolder elsewhere;
    // The escaped byte in this name is the one the comment above says the locale cannot decode.
    const std::string latin1 = elsewhere.File("lat\xFCn.zerladb");
    // A zero version writes non-database text under the same name, so the refusal path is reached
    // through the same undecodable argument.
    if (c.version)
        WritePackedDatabase(latin1, "", c.version);
    else
        WriteBytes(latin1, "not a database");
    std::vector<ShownMessage> shown;
    // Both boxes are required here: the question, answered Yes, and then either the success or the
    // refusal box.
    wxTEST_DIALOG(EXPECT_TRUE(Start({latin1})), ExpectMessage(&shown, wxYES), ExpectMessage(&shown));
    EXPECT_EQ(c.boxes, Messages(shown));
    EXPECT_EQ(c.label, VersionLabel());
    // Only after a success must the installed file be byte for byte the offered one. This shows
    // the undecodable name led to the right file.
    if (c.version) {
        EXPECT_EQ(ReadBytes(latin1), ReadBytes(File(DatabaseFileName)));
    }
}
#endif

TEST_F(StarterApp, OneArgumentNamingNoDatabaseIsRefused)
{
    WriteDatabase(12);
    std::vector<ShownMessage> shown;
    // A path to nothing still brings the question; the refusal comes only after Yes.
    wxTEST_DIALOG(EXPECT_TRUE(Start({File("no such file")})), ExpectMessage(&shown, wxYES), ExpectMessage(&shown));
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("The specified file doesn't appear to be a valid database file", shown[1].message);
    // The refusal leaves the main window shown.
    EXPECT_TRUE(View().IsShown());
}

// A command-line argument that names a FIFO, a folder or a link to a device: the question, then the
// refusal, at once.
class NonRegularArgumentTest : public StarterApp, public testing::WithParamInterface<NonRegularFileKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularArgumentTest, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(NonRegularArgumentTest, IsRefusedAfterYes)
{
    WriteDatabase(12);
    TempFolder elsewhere;
    const std::string argument = elsewhere.File("new.zerladb");
    // Each parameter kind builds its own kind of non-regular file at the argument's path.
    GetParam().make(argument);
    std::vector<ShownMessage> shown;
    wxTEST_DIALOG(EXPECT_TRUE(Start({argument})), ExpectMessage(&shown, wxYES), ExpectMessage(&shown));
    EXPECT_EQ((std::vector<std::string>{InstallQuestion, "The specified file doesn't appear to be a valid database file"}),
              Messages(shown));
    EXPECT_EQ("Current Version: 12", VersionLabel());
}

TEST_F(StarterApp, GermanCatalogTranslatesTheWindow)
{
    // Without the built German catalog there is nothing to translate, so the test is skipped, not
    // failed.
    if (!PathExists(File("lang/de/starter.mo")))
        GTEST_SKIP() << "the catalogs are not built";
    // When the language does not follow the environment, only a German system language can
    // exercise the catalog. The skip message names the run that checks it.
    if (!LanguageFollowsEnvironment() && wxLocale::GetSystemLanguage() != wxLANGUAGE_GERMAN_GERMANY)
        GTEST_SKIP() << "the Windows system language is not German: the run of this test program under Wine "
                        "started with LANG=de_DE.UTF-8 checks it";
    WriteDatabase(12);
    const bool startedInGerman = StartInLanguage("de_DE.UTF-8");
    // Asserted before the locale check, so a failed start counts as a failure and not as a skip.
    ASSERT_TRUE(startedInGerman);
    // A start can succeed with a German locale that is not OK when the system lacks it, and that
    // case is skipped.
    if (!App().Locale()->IsOk())
        GTEST_SKIP() << "no German system locale";
    EXPECT_EQ("Zerla-Aktualisierung", Utf8(View().GetTitle()));
    EXPECT_EQ("Aktuelle Version: 12", VersionLabel());
    // The button is found by its id, so the check does not depend on the window's layout.
    EXPECT_EQ("Datenbank aktualisieren", Utf8(View().FindWindow(starter::ID_UPDATE_DATABASE)->GetLabel()));
}

// The toolkit's own boxes (here its log box for a download program that cannot start) carry the
// program's name in their caption and speak the user's language through the toolkit's catalog.
class ToolkitBoxTest : public StarterApp {
protected:
    // The caption of the box the toolkit shows for its logged error.
    std::string LogBoxCaption()
    {
        // A GUI log target is made active just for this call, so the toolkit's logged error
        // becomes a box that wxTEST_DIALOG can catch. The previous target is put back afterwards.
        wxLogGui gui;
        wxLog* const previous = wxLog::SetActiveTarget(&gui);
        std::vector<ShownMessage> shown;
        // Flush runs inside the dialog block, because the log box appears only when the GUI target
        // flushes, and the expectation must still be active then.
        wxTEST_DIALOG(
            {
                Click(starter::ID_UPDATE_DATABASE);
                gui.Flush();
            },
            ExpectMessage(&shown));
        wxLog::SetActiveTarget(previous);
        // Any count other than one returns a text holding the count, so the caption comparison
        // fails with a readable value.
        return shown.size() == 1 ? shown[0].caption : "(" + std::to_string(shown.size()) + " boxes)";
    }
};

TEST_F(ToolkitBoxTest, LogBoxCarriesTheProgramsName)
{
    // With no download program present, the update click makes the toolkit log a start failure,
    // which gives the box whose caption is read.
    WriteDatabase(12);  // and no download program
    ASSERT_TRUE(Start());
    EXPECT_EQ("Zerla Updater Error", LogBoxCaption());
}

TEST_F(ToolkitBoxTest, LogBoxSpeaksGermanInTheGermanInterface)
{
    if (!LanguageFollowsEnvironment() && wxLocale::GetSystemLanguage() != wxLANGUAGE_GERMAN_GERMANY)
        GTEST_SKIP() << "the Windows system language is not German: the run of this test program under Wine "
                        "started with LANG=de_DE.UTF-8 checks it";
    WriteDatabase(12);
    ASSERT_TRUE(StartInLanguage("de_DE.UTF-8"));
    if (!App().Locale()->IsOk())
        GTEST_SKIP() << "no German system locale";
    EXPECT_EQ("Zerla-Aktualisierung Fehler", LogBoxCaption());
}

class ToolLaunchTest : public StarterApp {
protected:
    // Sends a button-click command with the id straight to the application object, so no button
    // with that id needs to exist in the window.
    void SendId(int id)
    {
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
        App().ProcessEvent(event);
    }
};

class VarpickOnlyTest : public ToolLaunchTest, public testing::WithParamInterface<int> {};

// Every id in this list, not only the first tool id, must launch the one tool found.
INSTANTIATE_TEST_SUITE_P(Ids, VarpickOnlyTest, testing::Values(1002, 1003, 5000), testing::PrintToStringParamName());

TEST_P(VarpickOnlyTest, EveryToolIdStartsItAndCloses)
{
    // The fake program creates a marker file, so the marker's existence proves it ran.
    WriteProgram("Varpick.exe", "touch varpick started");
    ASSERT_TRUE(Start());
    ASSERT_EQ(1u, App().Tools().size());
    EXPECT_EQ("Varpick", Utf8(App().Tools()[0].displayName));
    // The frame pointer is taken before the event, because the event schedules that window for
    // destruction.
    starter::MainView* frame = App().Frame();
    SendId(GetParam());
    // Checked at once after the event and before the marker appears, so the window is not waiting
    // for the launched program.
    EXPECT_TRUE(App().IsScheduledForDestruction(frame)) << "the window is closed at once";
    EXPECT_TRUE(WaitFor([&] { return PathExists(File("varpick started")); }));
    // Waiting until no top-level windows are left shows that the whole application closes after
    // the launch.
    EXPECT_TRUE(WaitFor([] { return wxTopLevelWindows.IsEmpty(); }));
}

TEST_F(ToolLaunchTest, NoToolChangesNothing)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(App().Tools().empty());
    // With an empty tool list the first tool id has nothing to launch. After yielding, the window
    // must still be shown.
    SendId(starter::ID_FIRST_TOOL);
    YieldUI();
    EXPECT_TRUE(View().IsShown());
}

TEST_F(ToolLaunchTest, VanishedToolChangesNothing)
{
    WriteProgram("Varpick.exe", "touch varpick started");
    ASSERT_TRUE(Start());
    ASSERT_EQ(1u, App().Tools().size());
    // The tool is deleted after start-up, so the list still holds it when the id arrives.
    std::remove(ProgramPath("Varpick.exe").c_str());
    // Waits until children of earlier tests are collected, so the check after the event sees only
    // what this test started.
    ASSERT_TRUE(WaitFor([] { return !HasChildProcess(); })) << "programs of earlier tests collected";
    SendId(starter::ID_FIRST_TOOL);
    EXPECT_FALSE(HasChildProcess()) << "nothing was started";
    YieldUI();
    // Neither the window closes nor does the marker appear when the listed program is gone.
    EXPECT_FALSE(App().IsScheduledForDestruction(App().Frame()));
    EXPECT_FALSE(PathExists(File("varpick started")));
}
