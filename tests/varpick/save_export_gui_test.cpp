// "Save Configuration..." and File "Export to file" on the real Controller, with the folder and file
// dialogs and the message boxes answered by the test hook.
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/program_files.h"
#include "tests/support/case_names.h"
#include "tests/support/environment.h"
#include "tests/support/hostile_images.h"
#include "tests/support/small_disk.h"
#include "tests/support/non_regular_files.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "tools/db_pack.h"
#include "vardb/db_file_header.h"
#include "varpick/log_setup.h"
#include "varpick/program_version.h"
#include "varpick/removable_drive.h"
#include "wxcommon/text8.h"

using namespace varpick;

namespace fs = std::filesystem;

namespace {

// What a folder or file dialog was opened with.
struct ShownDialog {
    wxString message;
    wxString path;  // the default path it was opened with
    wxString fileName;
    wxString wildcard;
    long style = 0;
    int count = 0;
};

// Answers the folder dialog with folder, or cancels it when folder is empty.
class ExpectFolderDialog : public wxExpectModalBase<wxDirDialog, ExpectFolderDialog> {
public:
    ExpectFolderDialog(const std::string& answer, ShownDialog* shownDialog)
        : folder(wxString::FromUTF8(answer)), shown(shownDialog)
    {
    }

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        shown->message = dialog->GetMessage();
        // The native dialog keeps its default path to itself: the proposal follows from the folder the
        // application object holds while the dialog is open.
        shown->path = FolderToPropose(static_cast<Controller*>(wxApp::GetInstance())->SaveFolder());
        shown->style = dialog->GetWindowStyle();
        ++shown->count;
        if (folder.empty())
            return wxID_CANCEL;
        // The native dialog's SetPath only moves its view; the answer is what GetPath returns.
        dialog->wxDirDialogBase::SetPath(folder);
        return wxID_OK;
    }

private:
    wxString folder;
    ShownDialog* shown;
};

// Answers the file dialog with path, or cancels it when path is empty.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    ExpectFileDialog(const std::string& answer, ShownDialog* shownDialog)
        : path(wxString::FromUTF8(answer)), shown(shownDialog)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        shown->message = dialog->GetMessage();
        shown->path = dialog->GetDirectory();
        shown->fileName = dialog->GetFilename();
        shown->wildcard = dialog->GetWildcard();
        shown->style = dialog->GetWindowStyle();
        ++shown->count;
        if (path.empty())
            return wxID_CANCEL;
        dialog->SetPath(path);
        // The native chooser takes the path over asynchronously; GetPath answers once it has.
        WaitFor([dialog] { return !dialog->GetPath().empty(); });
        return wxID_OK;
    }

private:
    wxString path;
    ShownDialog* shown;
};

// Model 1 with three loggable variables and a writable one.
const char* const Rows =
    "INSERT INTO models VALUES (1, 'Aquatherm 8 kW');"
    "INSERT INTO vars (id, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES"
    " (10, 'Outdoor temp. BT1', 'Outdoor temperature', '\xC2\xB0" "C', 10, -400, 400, 0, 2, 0, 0, 1),"
    " (11, 'Pump speed', 'Speed', '', 1, 0, 100, 50, 6, 0, 0, 1),"
    " (12, 'Set point', 'Target', 'K', 1, 0, 60, 45, 2, 0, 1, 0),"
    " (13, 'Flow \xC2\xB0" "C', 'Flow', 'K', 0, 0, 90, 20, 2, 0, 0, 1);"
    "INSERT INTO linkTable VALUES (10, 1), (11, 1), (12, 1), (13, 1);";

const std::string CsvHead = "Varpick " + std::string(ProgramVersion) + "\r\n";
const std::string CsvModel = "Product: Aquatherm 8 kW\r\nDatabase: 7\r\n"
                             "Title;Info;ID;Unit;Size;Factor;Min;Max;Default;Mode\r\n";

class SaveExport : public VarpickApp {
protected:
    void SetUp() override
    {
        VarpickApp::SetUp();
        // A home folder of the test's own, proposed when there is nothing better.
        savedHome = Environment("HOME");
        SetEnvironment("HOME", Folder("home"));
    }
    void TearDown() override
    {
        SetDriveSourcesForTesting("", "");
        SetEnvironment("HOME", savedHome);
        VarpickApp::TearDown();
    }

    // Puts the variables into the selected list, in this order.
    void Select(const std::vector<VariableId>& ids)
    {
        for (VariableId id : ids)
            View().AddSelected(FromBytes(App().Database()->Title(id).value_or("")), id);
        YieldUI(10);
    }

    void Save() { SendCommand(wxEVT_BUTTON, wxID_SAVE); }
    void Export() { SendCommand(wxEVT_MENU, ID_EXPORT); }

    // A fresh folder inside the program folder.
    std::string Folder(const std::string& name)
    {
        const std::string path = File(name);
        fs::create_directories(path);
        return path;
    }

    // No removable medium, until Mount.
    void UseFakeDrives()
    {
        fs::create_directories(File("sys/block/sdb/sdb1"));
        WriteBytes(File("sys/block/sdb/removable"), "1\n");
        WriteBytes(File("sys/block/sdb/sdb1/partition"), "1\n");
        WriteBytes(File("mounts"), "/dev/vda1 / ext4 rw 0 0\n");
        SetDriveSourcesForTesting(File("sys"), File("mounts"));
    }
    void Mount(const std::string& point) { WriteBytes(File("mounts"), "/dev/sdb1 " + point + " vfat rw 0 0\n"); }
    void Unmount() { WriteBytes(File("mounts"), ""); }

    // The first four bytes of "vars.zerladb" (its version) are replaced; the open database stays.
    void SetFileVersion(std::int32_t version)
    {
        std::string bytes = ReadBytes(File("vars.zerladb"));
        bytes.replace(0, VersionPrefixLength, VersionPrefixBytes(version));
        WriteBytes(File("vars.zerladb"), bytes);
    }

private:
    std::optional<std::string> savedHome;
};

const wxString Overwrite = "The file %s already exists.\nDo you want it to be overwritten?";

}  // namespace

TEST_F(SaveExport, SaveWithNothingOrTooMuchSelectedShowsOnlyTheErrorBox)
{
    ASSERT_TRUE(Start(Rows));
    UseFakeDrives();
    Mount(Folder("stick"));
    ShownMessage box;
    wxTEST_DIALOG(Save(), ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error: No variables selected.");
    EXPECT_EQ(box.caption, "Save Configuration...");
    EXPECT_TRUE(box.style & wxOK);
    EXPECT_FALSE(box.style & (wxICON_ERROR | wxICON_QUESTION | wxICON_WARNING));
    EXPECT_TRUE(App().SaveFolder().empty());  // no drive was looked for

    // 128 entries are the most a save takes; the folder is asked for then.
    for (VariableId id = 1000; id < 1000 + MaxSelectedVariables; ++id)
        View().AddSelected("x", id);
    ShownDialog dialog;
    wxTEST_DIALOG(Save(), ExpectFolderDialog("", &dialog));
    View().AddSelected("x", 2000);
    wxTEST_DIALOG(Save(), ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error: No variables selected.");
    EXPECT_EQ(box.count, 2);
    EXPECT_EQ(dialog.count, 1);
}

TEST_F(SaveExport, CancelledFolderDialogKeepsTheDriveRootAsNextProposal)
{
    ASSERT_TRUE(Start(Rows));
    Select({10});
    UseFakeDrives();

    // No removable medium: the home folder is proposed (on Windows the dialog's own default serves) but
    // not kept, and the next save looks again.
    ShownDialog dialog;
    wxTEST_DIALOG(Save(), ExpectFolderDialog("", &dialog));
    EXPECT_EQ(Utf8(dialog.message), "Choose a folder to save your configuration in");
#ifdef _WIN32
    EXPECT_EQ(Utf8(dialog.path), "");
#else
    EXPECT_EQ(Utf8(dialog.path), File("home"));
#endif
    EXPECT_TRUE(App().SaveFolder().empty());

    const std::string stick = Folder("stick");
    Mount(stick);
    wxTEST_DIALOG(Save(), ExpectFolderDialog("", &dialog));
    EXPECT_EQ(Utf8(dialog.path), stick);

    // Once proposed, the root stays the proposal, even when the medium has gone.
    Unmount();
    wxTEST_DIALOG(Save(), ExpectFolderDialog("", &dialog));
    EXPECT_EQ(Utf8(dialog.path), stick);
    EXPECT_EQ(dialog.count, 3);
    EXPECT_FALSE(PathExists(JoinPath(stick, LogSetupFileName)));
}

TEST_F(SaveExport, SavesTheSelectionWithTheVersionOnDiskNow)
{
    ASSERT_TRUE(Start(Rows));
    Select({10, 11, 12});
    const std::string targetFolder = Folder("target");
    const std::string path = JoinPath(targetFolder, LogSetupFileName);
    const std::string lines = "\r\nDivisors\t\t10\t1\t1\r\n"
                              "Date\tTime\tOutdoor temp. BT1 [\xB0" "C]\tPump speed\tSet point [K]\r\n"
                              "10\r\n11\r\n12";

    struct Case {
        const char* name;
        std::int32_t fileVersion;  // 0x7FFFFFFF: the file is removed
        std::string versionPart;
    };
    const std::vector<Case> cases = {
        {"the version as the file has it now", 9, ";9"},
        {"version 0: no version part", 0, ""},
        {"no database file: -1", 0x7FFFFFFF, ";-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileVersion == 0x7FFFFFFF)
            fs::remove(File("vars.zerladb"));
        else
            SetFileVersion(c.fileVersion);
        const bool existed = PathExists(path);
        const std::string before = TodayText();
        ShownDialog dialog;
        ShownMessage question, done;
        if (existed) {
            wxTEST_DIALOG(Save(), ExpectFolderDialog(targetFolder, &dialog), ExpectMessage(&question, wxYES),
                          ExpectMessage(&done, wxOK));
        } else {
            wxTEST_DIALOG(Save(), ExpectFolderDialog(targetFolder, &dialog), ExpectMessage(&done, wxOK));
        }
        const std::string after = TodayText();

        EXPECT_EQ(done.message, "Configuration written to disk.");
        EXPECT_EQ(done.caption, "Save Configuration...");
        EXPECT_TRUE(done.style & wxICON_INFORMATION);
        const std::string bytes = ReadBytes(path);
        EXPECT_TRUE(bytes == "[ZRLG;" + before + c.versionPart + "]" + lines ||
                    bytes == "[ZRLG;" + after + c.versionPart + "]" + lines)
            << bytes;
        EXPECT_EQ(Utf8(App().SaveFolder()), targetFolder);
    }
}

// No, and Cancel (what GTK answers for Escape and the close box), both keep the old file.
TEST_F(SaveExport, OnlyYesToTheOverwriteQuestionReplacesTheOldFile)
{
    ASSERT_TRUE(Start(Rows));
    Select({10});
    const std::string targetFolder = Folder("target");
    const std::string path = JoinPath(targetFolder, LogSetupFileName);
    WriteBytes(path, "old content");

    for (int answer : {wxNO, wxCANCEL}) {
        SCOPED_TRACE(answer == wxNO ? "No" : "Cancel");
        ShownDialog dialog;
        ShownMessage question;
        wxTEST_DIALOG(SendCommand(wxEVT_MENU, wxID_SAVE), ExpectFolderDialog(targetFolder, &dialog),
                      ExpectMessage(&question, answer));
        EXPECT_EQ(question.message, Utf8(wxString::Format(Overwrite, wxString::FromUTF8(path))));
        EXPECT_EQ(question.caption, "Save Configuration...");
        EXPECT_TRUE(question.style & wxYES_NO);
        EXPECT_TRUE(question.style & wxICON_QUESTION);
        EXPECT_EQ(ReadBytes(path), "old content");
        EXPECT_EQ(Utf8(App().SaveFolder()), targetFolder);  // the next save proposes it

        wxTEST_DIALOG(Save(), ExpectFolderDialog("", &dialog));
        EXPECT_EQ(Utf8(dialog.path), targetFolder);
    }

    ShownDialog dialog;
    ShownMessage question, done;
    wxTEST_DIALOG(Save(), ExpectFolderDialog(targetFolder, &dialog), ExpectMessage(&question, wxYES),
                  ExpectMessage(&done, wxOK));
    EXPECT_EQ(done.message, "Configuration written to disk.");
    EXPECT_EQ(ReadBytes(path).rfind("[ZRLG;", 0), 0u);
}

TEST_F(SaveExport, FolderThroughARegularFileGivesTheErrorBox)
{
    ASSERT_TRUE(Start(Rows));
    Select({10});
    WriteBytes(File("plain-file"), "old");

    ShownDialog dialog;
    ShownMessage box;
    wxTEST_DIALOG(Save(), ExpectFolderDialog(File("plain-file"), &dialog), ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error: Problem writing file to disk.");
    EXPECT_EQ(box.caption, "Save Configuration...");
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_EQ(ReadBytes(File("plain-file")), "old");
}

// "LOG.SET" or the export file in the chosen place is a folder, a FIFO or a link to a device: no
// question and no wait, the error box of each, and the thing stays as it was.
class SaveOverNonRegularFile : public SaveExport, public testing::WithParamInterface<NonRegularFileKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, SaveOverNonRegularFile, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(SaveOverNonRegularFile, GivesTheErrorBoxAndReplacesNothing)
{
    ASSERT_TRUE(Start(Rows));
    Select({10});
    const std::string target = Folder("target");
    const std::string logSetup = JoinPath(target, LogSetupFileName);
    GetParam().make(logSetup);

    ShownDialog dialog;
    ShownMessage box;
    wxTEST_DIALOG(Save(), ExpectFolderDialog(target, &dialog), ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error: Problem writing file to disk.");
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_TRUE(IsNonRegularFile(logSetup));

    const std::string exported = JoinPath(target, "not-regular.csv");
    GetParam().make(exported);
    wxTEST_DIALOG(Export(), ExpectFileDialog(exported, &dialog), ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error when saving file");
    EXPECT_EQ(box.count, 2);
    EXPECT_TRUE(IsNonRegularFile(exported));
}

// A disk that runs full under the save: the error box, and the old file stays whole beside no
// temporary file.
TEST_F(SaveExport, FullDiskKeepsTheOldFileWhole)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no full disk to write to: " << disk.Reason();
    ASSERT_TRUE(Start(Rows));
    Select({10, 11, 12});
    const std::string old = "old content\r\n";
    WriteBytes(disk.File(LogSetupFileName), old);
    WriteBytes(disk.File("export.csv"), old);
    ASSERT_TRUE(disk.Fill());

    ShownDialog dialog;
    ShownMessage question, box;
    wxTEST_DIALOG(Save(), ExpectFolderDialog(disk.Path(), &dialog), ExpectMessage(&question, wxYES),
                  ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error: Problem writing file to disk.");
    EXPECT_TRUE(box.style & wxICON_ERROR);

    wxTEST_DIALOG(Export(), ExpectFileDialog(disk.File("export.csv"), &dialog), ExpectMessage(&question, wxYES),
                  ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error when saving file");
    EXPECT_EQ(box.caption, "Export error");

    EXPECT_EQ(ReadBytes(disk.File(LogSetupFileName)), old);
    EXPECT_EQ(ReadBytes(disk.File("export.csv")), old);
    EXPECT_EQ(FolderEntries(disk.Path()), (std::vector<std::string>{LogSetupFileName, "export.csv", SmallDisk::FillerName}));
}

// A database too slow to answer stops a save and an export at their work budget: the error box names
// the database, not the disk, and the old files stay. Every lookup reads the table up to the variable,
// and the selection is its last variables: a save of these reads about twice the rows its budget allows.
TEST_F(SaveExport, DatabaseThatCannotBeReadInTimeIsNamedAsTheCause)
{
    const int variables = 80000;
    WriteBytes(File("vars.zerladb"), PackImage(UnindexedIds(variables), 7));
    ASSERT_TRUE(Init());
    std::vector<VariableId> ids;
    for (VariableId id = 1000 + variables - MaxSelectedVariables; id < 1000 + variables; ++id)
        ids.push_back(id);
    Select(ids);
    const std::string target = Folder("target");
    const std::string logSetup = JoinPath(target, LogSetupFileName);
    const std::string exported = JoinPath(target, "export.csv");
    WriteBytes(logSetup, "old");
    WriteBytes(exported, "old export");
    const std::string cause = "Error: The database could not be read in time or is damaged.";

    ShownDialog dialog;
    ShownMessage question, box;
    wxTEST_DIALOG(Save(), ExpectFolderDialog(target, &dialog), ExpectMessage(&question, wxYES),
                  ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, cause);
    EXPECT_EQ(box.caption, "Save Configuration...");
    EXPECT_TRUE(box.style & wxICON_ERROR);

    wxTEST_DIALOG(Export(), ExpectFileDialog(exported, &dialog), ExpectMessage(&question, wxYES),
                  ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, cause);
    EXPECT_EQ(box.caption, "Export error");
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_EQ(box.count, 2);

    EXPECT_EQ(ReadBytes(logSetup), "old");
    EXPECT_EQ(ReadBytes(exported), "old export");
}

TEST_F(SaveExport, ExportWritesTheFilteredVariablesAndRemembersThePath)
{
    ASSERT_TRUE(Start(Rows));
    // The filter is matched against the stored UTF-8 titles.
    App().ApplyFilter(wxString::FromUTF8("\xC2\xB0" "C"));
    const std::string path = Folder("out") + "/mine.csv";

    ShownDialog dialog;
    const std::string before = TodayText();
    wxTEST_DIALOG(Export(), ExpectFileDialog(path, &dialog));
    const std::string after = TodayText();
    EXPECT_EQ(Utf8(dialog.message), "Export");
    EXPECT_EQ(Utf8(dialog.path), "");
    EXPECT_EQ(Utf8(dialog.fileName), "export.csv");
#ifdef _WIN32
    // The Windows dialog needs a description beside the pattern: the toolkit makes one.
    EXPECT_EQ(Utf8(dialog.wildcard), ".csv files (*.csv)|*.csv");
#else
    EXPECT_EQ(Utf8(dialog.wildcard), "*.csv");
#endif
    EXPECT_TRUE(dialog.style & wxFD_SAVE);
    EXPECT_FALSE(dialog.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(Utf8(App().ExportPath()), path);

    const std::string row = "\"Flow \xB0" "C\";\"Flow\";13;\"K\";s16;1;0;90;20;R;\r\n";
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes == CsvHead + before + "\r\n" + CsvModel + row || bytes == CsvHead + after + "\r\n" + CsvModel + row)
        << bytes;

    // The next export starts from the chosen folder and name, handed over apart; cancelled, nothing changes.
    wxTEST_DIALOG(Export(), ExpectFileDialog("", &dialog));
    EXPECT_EQ(Utf8(dialog.path), File("out"));
    EXPECT_EQ(Utf8(dialog.fileName), "mine.csv");
    EXPECT_EQ(Utf8(App().ExportPath()), path);
    EXPECT_EQ(dialog.count, 2);
}

TEST_F(SaveExport, ExportOverAnExistingFileAsksFirst)
{
    ASSERT_TRUE(Start(Rows));
    const std::string path = Folder("out") + "/export.csv";
    WriteBytes(path, "old content");

    ShownDialog dialog;
    ShownMessage question;
    // No, and Cancel (Escape or the close box), both keep the old file.
    for (int answer : {wxNO, wxCANCEL}) {
        SCOPED_TRACE(answer == wxNO ? "No" : "Cancel");
        wxTEST_DIALOG(Export(), ExpectFileDialog(path, &dialog), ExpectMessage(&question, answer));
        EXPECT_EQ(question.message, Utf8(wxString::Format(Overwrite, wxString::FromUTF8(path))));
        EXPECT_EQ(question.caption, "Save Configuration...");
        EXPECT_TRUE(question.style & wxICON_QUESTION);
        EXPECT_EQ(ReadBytes(path), "old content");
        EXPECT_EQ(Utf8(App().ExportPath()), path);
    }

    wxTEST_DIALOG(Export(), ExpectFileDialog(path, &dialog), ExpectMessage(&question, wxYES));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.rfind(CsvHead, 0), 0u) << bytes;
    EXPECT_NE(bytes.find("\"Outdoor temp. BT1\";"), std::string::npos);
    EXPECT_EQ(bytes.find("old content"), std::string::npos);
}

TEST_F(SaveExport, ExportOfAModelWithoutNameIsReported)
{
    // The start model has no long name.
    ASSERT_TRUE(Start("INSERT INTO models VALUES (1, NULL);"
                      "INSERT INTO vars (id, title, info, unit, size, validVar, setable, loggable)"
                      " VALUES (10, 'A', 'a', 'u', 1, 0, 0, 1);"
                      "INSERT INTO linkTable VALUES (10, 1);"));
    const std::string fresh = Folder("out") + "/new.csv";
    const std::string existing = File("out/export.csv");
    WriteBytes(existing, "old content");

    ShownDialog dialog;
    ShownMessage question, box;
    wxTEST_DIALOG(Export(), ExpectFileDialog(fresh, &dialog), ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error when saving file");
    EXPECT_EQ(box.caption, "Export error");
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_EQ(ReadBytes(fresh).rfind(CsvHead, 0), 0u);

    // No to the overwrite question keeps the old file; Yes lets the export stop after its two lines.
    wxTEST_DIALOG(Export(), ExpectFileDialog(existing, &dialog), ExpectMessage(&question, wxNO));
    EXPECT_EQ(ReadBytes(existing), "old content");
    wxTEST_DIALOG(Export(), ExpectFileDialog(existing, &dialog), ExpectMessage(&question, wxYES),
                  ExpectMessage(&box, wxOK));
    EXPECT_EQ(box.message, "Error when saving file");
    EXPECT_EQ(box.count, 2);
    EXPECT_EQ(ReadBytes(existing).rfind(CsvHead, 0), 0u);
    EXPECT_EQ(ReadBytes(existing).find("Product:"), std::string::npos);
}
