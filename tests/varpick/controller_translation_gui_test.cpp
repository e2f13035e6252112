// Start-up with the system language German: the catalog "trekka" translates the fixed texts; a
// language without an installed system locale falls back to English without a warning box.
#include <clocale>
#include <memory>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "tests/varpick/controller_gui_rows.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "varpick/variable_list.h"

namespace {

#ifndef _WIN32
// Sets the process language before start-up and checks that menus, labels, the information pane,
// the About box, accelerators and the start error box come from the trekka catalog in German,
// while model names and variable texts stay as stored. The German fixture skips when the system
// language or locale is unavailable but fails when the catalog was not built, so a missing build
// step is not hidden as a skip. LocaleInstalled asks the C library for a locale without changing
// the current one, and CountingLog stands in as log target to prove that a language without a
// locale falls back to English silently.
bool LocaleInstalled(const char* name)
{
    // newlocale builds a locale object without touching the process locale; null means the C
    // library has no such locale.
    locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (!probe)
        return false;
    // The object only served as a probe, so it is released at once.
    freelocale(probe);
    return true;
}
#endif

// Counts what reaches the log, where a warning would become a box for the user.
class CountingLog : public wxLog {
public:
    int messages = 0;

protected:
    // Every level counts, so any info, warning or error logged during Init is caught.
    void DoLogTextAtLevel(wxLogLevel, const wxString&) override { ++messages; }
};

}  // namespace

class German : public VarpickApp {
protected:
    void SetUp() override
    {
        // The fixture's own set-up runs before the language checks that may skip or fail.
        VarpickApp::SetUp();
#ifdef _WIN32
        if (wxLocale::GetSystemLanguage() != wxLANGUAGE_GERMAN_GERMANY)
            GTEST_SKIP() << "the Windows system language is not German: the run of this test program under Wine "
                            "started with LANG=de_DE.UTF-8 checks it";
#else
        if (!LocaleInstalled("de_DE.UTF-8"))
            GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/deps generates it)";
#endif
        // A missing catalog fails rather than skips, because it means a build step was left out.
        if (!PathExists(BuiltProgramFolder() + "/lang/de/trekka.mo"))
            GTEST_FAIL() << "build the catalogs target first";
        // Set before Init, which picks the language up.
        SetLanguage("de_DE.UTF-8");
    }
};

TEST_F(German, MenusLabelsAndInformationBoxAreTranslated)
{
    ASSERT_TRUE(Start(kControllerRows, 7));
    const wxMenuBar* bar = View().GetMenuBar();
    EXPECT_EQ("Datei", Utf8(bar->GetMenuLabelText(0)));
    EXPECT_EQ("Modelle", Utf8(bar->GetMenuLabelText(1)));
    EXPECT_EQ("Hilfe", Utf8(bar->GetMenuLabelText(2)));
    EXPECT_EQ("Konfiguration speichern", Utf8(bar->FindItem(wxID_SAVE)->GetItemLabelText()));
    EXPECT_EQ("Filter anwenden", Utf8(bar->FindItem(varpick::ID_APPLY_FILTER)->GetItemLabelText()));
    EXPECT_EQ("Über Varpick", Utf8(bar->FindItem(wxID_ABOUT)->GetItemLabelText()));
    EXPECT_EQ("Frei: 20/20", Utf8(View().FreeLabel()->GetLabel()));
    EXPECT_EQ("Verfügbare Variablen für\nDelta 6 kW", Utf8(View().AvailableLabel()->GetLabelText()));
    EXPECT_EQ("Varpick", Utf8(View().GetTitle()));
    // Model names and titles are shown as stored.
    EXPECT_EQ("Delta 6 kW", StatusField(2));

    // Information values through the catalog; the variable's own texts as stored.
    Highlight(View().AvailableList(), {102});
    // Values from the catalog: no unit shows the German not-available text.
    EXPECT_EQ("L/S", Utf8(View().ModeValue()->GetLabel()));
    EXPECT_EQ("k. A.", Utf8(View().UnitValue()->GetLabel()));
    EXPECT_EQ("u8", Utf8(View().SizeValue()->GetLabel()));
    EXPECT_EQ("Operating mode", Utf8(View().DescriptionText()->GetLabel()));
    // The choices keep the leading space and value=name pairs as stored.
    EXPECT_EQ(" 0=Aus 1=Kühlen 2=Heizen", Utf8(View().ChoicesText()->GetLabel()));
    EXPECT_EQ("ID: 102", StatusField(1));
    Highlight(View().AvailableList(), {100, 101});
    // With two variables highlighted the description becomes a fixed, translated notice.
    EXPECT_EQ("- Mehr als eine Variable ausgewählt -", Utf8(View().DescriptionText()->GetLabel()));
    EXPECT_EQ("k. A.", Utf8(View().FactorValue()->GetLabel()));
    // An empty information text stays empty (the catalog's header is not shown).
    Highlight(View().AvailableList(), {103});
    EXPECT_EQ("", Utf8(View().DescriptionText()->GetLabel()));

    EXPECT_EQ("Verwendet Datenbankversion 7", Utf8(App().AboutInfo().GetDescription()));
}

// The toolkit's German catalog names a translator; the box shows no credits all the same.
TEST_F(German, AboutBoxIsGermanWithoutPictureOrCredits)
{
    ASSERT_TRUE(Start(kControllerRows, 7));
    const ShownAbout about = ChooseAbout();
    EXPECT_EQ("Über Varpick", about.title);
    EXPECT_EQ((std::vector<std::string>{"Varpick 1.0.9", "\u00a9 2024 Die Varpick-Entwickler",
                                        "Verwendet Datenbankversion 7", "https://www.example.com/varpick"}),
              about.texts);
    EXPECT_EQ(0, about.pictures);
    EXPECT_EQ(0, about.panes);
    EXPECT_EQ((std::vector<std::string>{"OK"}), about.buttons);
}

// The menus write the accelerators the German way, and each key still does its command.
TEST_F(German, AcceleratorsReadStrgAndWorkFromTheKeyboard)
{
    ASSERT_TRUE(Start(kControllerRows, 7));
    const wxMenuBar* bar = View().GetMenuBar();
    // Each entry pairs a command id with its expected label, tab and accelerator, and the key to
    // press.
    const struct {
        int id;
        const char* label;
        int key;
    } items[] = {{wxID_SAVE, "Konfiguration speichern\tStrg+S", 'S'},
                 {varpick::ID_APPLY_FILTER, "Filter anwenden\tStrg+F", 'F'},
                 {wxID_EXIT, "Beenden\tStrg+Q", 'Q'}};
    for (const auto& item : items) {
        EXPECT_EQ(item.label, Utf8(bar->FindItem(item.id)->GetItemLabel()));
        // GetAccel returns a new entry the caller owns, hence the unique_ptr; null means no
        // accelerator.
        const std::unique_ptr<wxAcceleratorEntry> accel(bar->FindItem(item.id)->GetAccel());
        ASSERT_TRUE(accel) << item.label;
        EXPECT_EQ(wxACCEL_CTRL, accel->GetFlags()) << item.label;
        EXPECT_EQ(item.key, accel->GetKeyCode()) << item.label;
    }

    // The keys are simulated, so the window is shown and the pointer placed on it for them to
    // arrive.
    ShowForInput();
    PointAtMainWindow();
    ShownMessage box;
    // With nothing selected, saving shows an error box, which proves Ctrl+S reached the save
    // command.
    wxTEST_DIALOG(
        {
            PressKey('s', wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return box.count > 0; })) << "Strg+S saved nothing";
        },
        ExpectMessage(&box));
    EXPECT_EQ("Fehler: Keine Variablen ausgewählt.", box.message);

    // The filter dialog is answered with "temp", which the application must then hold as its
    // filter.
    wxTEST_DIALOG(
        {
            PressKey('f', wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return App().Filter() == "temp"; })) << "Strg+F asked for no filter";
        },
        wxExpectModal<wxTextEntryDialog>("temp"));

    // Pressed last because it ends the program.
    PressKey('q', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([] { return wxTopLevelWindows.empty(); })) << "Strg+Q did not end the program";
}

// The longer German texts get their room too.
TEST_F(German, ContentHasItsRoomAtTheLeastSize)
{
    ASSERT_TRUE(Start(kControllerRows, 7));
    // Proves the catalog is in use, so the room check measures the German texts.
    ASSERT_EQ("Konfiguration speichern...", Utf8(View().SaveButton()->GetLabel()));
    ShowForInput();
    ExpectContentHasItsRoom();
}

TEST_F(German, LongInformationTextsLeaveEveryControlInItsPlace)
{
    ASSERT_TRUE(Start(LongInformationRows()));
    ASSERT_EQ("Konfiguration speichern...", Utf8(View().SaveButton()->GetLabel()));
    ExpectLongInformationTextsKeepTheLayout("long-information-german");
}

TEST_F(German, ErrorBoxAtStartIsTranslated)
{
    ShownMessage box;
    bool initResult = true;
    // No database was written, so Init fails with the translated box.
    wxTEST_DIALOG(initResult = Init(), ExpectMessage(&box, wxOK));
    EXPECT_FALSE(initResult);
    EXPECT_EQ("Datenbankdatei nicht gefunden", box.message);
    EXPECT_EQ("Fehler", box.caption);
}

// Windows has every language's settings built in: there is no missing system locale there.
#ifndef _WIN32
TEST_F(VarpickApp, LanguageWithoutSystemLocaleFallsBackToEnglishWithoutWarning)
{
    const char* missing = "fr_FR.UTF-8";
    // Only a missing locale reaches the fallback, so the test skips where it is installed.
    if (LocaleInstalled(missing))
        GTEST_SKIP() << missing << " is installed here";
    SetLanguage(missing);
    WriteDatabase(kControllerRows);
    CountingLog counter;
    // SetActiveTarget returns the previous target, restored right after Init so only Init is
    // counted and counter is not left active when it goes out of scope.
    wxLog* previous = wxLog::SetActiveTarget(&counter);
    const bool initResult = Init();
    wxLog::SetActiveTarget(previous);
    ASSERT_TRUE(initResult);
    EXPECT_EQ(0, counter.messages);
    // The locale falls back to English, and the texts below stay untranslated.
    EXPECT_EQ(wxLANGUAGE_ENGLISH, App().Locale()->GetLanguage());
    EXPECT_EQ("File", Utf8(View().GetMenuBar()->GetMenuLabelText(0)));
    EXPECT_EQ("Free: 20/20", Utf8(View().FreeLabel()->GetLabel()));
}
#endif
