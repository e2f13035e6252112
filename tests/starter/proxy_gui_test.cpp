// The proxy dialog: its form, filling and enabling rules, and what OK and Cancel store.
#include <algorithm>
#include <map>
#include <optional>

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "prefs/pref_set.h"
#include "starter/proxy_settings.h"
#include "starter/window_ids.h"
#include "tests/support/case_names.h"
#include "tests/support/environment.h"
#include "tests/support/small_disk.h"
#include "tests/starter/starter_gui_fixture.h"
#include "tests/starter/starter_test_data.h"

using namespace starter;

namespace {

struct FieldState {
    std::string server, port, user, password;
    int selection;
    bool userEnabled, passwordEnabled;

    bool operator==(const FieldState& other) const
    {
        return server == other.server && port == other.port && user == other.user && password == other.password &&
               selection == other.selection && userEnabled == other.userEnabled &&
               passwordEnabled == other.passwordEnabled;
    }
};

std::ostream& operator<<(std::ostream& out, const FieldState& s)
{
    return out << "{" << s.server << ", " << s.port << ", " << s.selection << ", " << s.user << (s.userEnabled ? "+" : "-")
               << ", " << s.password << (s.passwordEnabled ? "+" : "-") << "}";
}

FieldState Fields(const ProxyDialog& dialog)
{
    return {Utf8(dialog.ServerText()->GetValue()), Utf8(dialog.PortText()->GetValue()),
            Utf8(dialog.UserText()->GetValue()),   Utf8(dialog.PasswordText()->GetValue()),
            dialog.LogonTypeChoice()->GetSelection(), dialog.UserText()->IsEnabled(),
            dialog.PasswordText()->IsEnabled()};
}

// A choice the user makes: the selection changes, then the toolkit sends the event.
void Choose(ProxyDialog& dialog, int selection)
{
    dialog.LogonTypeChoice()->SetSelection(selection);
    wxCommandEvent event(wxEVT_COMMAND_CHOICE_SELECTED, ID_LOGON_TYPE);
    event.SetInt(selection);
    event.SetEventObject(dialog.LogonTypeChoice());
    dialog.LogonTypeChoice()->GetEventHandler()->ProcessEvent(event);
}

// A click with the mouse on the dialog's button, as the user makes it; the dialog must take input.
// The pointer comes from outside the button, and the click comes once the toolkit sees the pointer
// over the button.
void ClickButton(const wxDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(nullptr, button);
    const wxRect rect(button->GetScreenPosition(), button->GetSize());
    const wxPoint outside = rect.GetPosition() - wxPoint(5, 5);
    const wxPoint centre = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(outside);
    EXPECT_TRUE(WaitFor([&] { return wxGetMouseState().GetPosition() == outside; }));
    mouse.MouseMove(centre);
    wxPoint found;
    wxWindow* under = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (under = wxFindWindowAtPointer(found)) == button; }))
        << "the pointer is at " << found.x << "," << found.y << " over "
        << (under ? wxString(under->GetClassInfo()->GetClassName()).utf8_string() : "nothing") << " in \""
        << (under ? wxGetTopLevelParent(under)->GetLabel().utf8_string() : "") << "\", the button at " << rect.x << ","
        << rect.y;
    YieldUI();
    mouse.MouseClick();
}

}  // namespace

TEST_F(StarterApp, ProxyDialogFormHasItsCellsAndMaskedPassword)
{
    ProxyDialog dialog(nullptr, "Proxy Settings");
    EXPECT_EQ("Proxy Settings", Utf8(dialog.GetTitle()));
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog.PasswordText()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(ID_LOGON_TYPE, dialog.LogonTypeChoice()->GetId());
    ASSERT_EQ(3u, dialog.LogonTypeChoice()->GetCount());
    EXPECT_EQ("Anonymous", Utf8(dialog.LogonTypeChoice()->GetString(0)));
    EXPECT_EQ("Ask for password", Utf8(dialog.LogonTypeChoice()->GetString(1)));
    EXPECT_EQ("Store password (plaintext)", Utf8(dialog.LogonTypeChoice()->GetString(2)));
    EXPECT_EQ((FieldState{"", "", "", "", 0, false, false}), Fields(dialog));
    EXPECT_EQ(dialog.FromDIP(150), dialog.ServerText()->GetSize().x);
    // The largest port shows whole: the field is at least the toolkit's size for that text.
    const wxSize portRoom = dialog.PortText()->GetSizeFromTextSize(dialog.PortText()->GetTextExtent(LargestPortText));
    EXPECT_GE(dialog.PortText()->GetSize().x, std::max(dialog.FromDIP(50), portRoom.x));

    // Labels in column 0, the fields after them; choice, user and password span three columns.
    wxGridBagSizer* form = nullptr;
    for (wxSizerItem* item : dialog.GetSizer()->GetChildren()) {
        if (auto* grid = dynamic_cast<wxGridBagSizer*>(item->GetSizer()))
            form = grid;
    }
    ASSERT_NE(nullptr, form);
    const struct {
        wxWindow* window;
        int row, column, columns;
    } cells[] = {{dialog.ServerText(), 0, 1, 1},
                 {dialog.PortText(), 0, 3, 1},
                 {dialog.LogonTypeChoice(), 1, 1, 3},
                 {dialog.UserText(), 2, 1, 3},
                 {dialog.PasswordText(), 3, 1, 3}};
    for (const auto& cell : cells) {
        EXPECT_EQ(wxGBPosition(cell.row, cell.column), form->GetItemPosition(cell.window));
        EXPECT_EQ(wxGBSpan(1, cell.columns), form->GetItemSpan(cell.window));
    }
    const char* labels[] = {"Server:", "Logon type:", "Username:", "Password:"};
    for (int row = 0; row < 4; ++row) {
        auto* label = dynamic_cast<wxStaticText*>(form->FindItemAtPosition(wxGBPosition(row, 0))->GetWindow());
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(labels[row], Utf8(label->GetLabel()));
    }
    auto* port = dynamic_cast<wxStaticText*>(form->FindItemAtPosition(wxGBPosition(0, 2))->GetWindow());
    ASSERT_NE(nullptr, port);
    EXPECT_EQ("Port:", Utf8(port->GetLabel()));
    EXPECT_NE(nullptr, dialog.FindWindow(wxID_OK));
    EXPECT_NE(nullptr, dialog.FindWindow(wxID_CANCEL));
}

// The dialog as the Controller opens it: the stored values through ShownProxySettings.
TEST_F(StarterApp, ProxyDialogFillsOnlyTheFieldsTheLogonTypeUses)
{
    const struct {
        const char* name;
        std::string server;
        int port;
        int logonType;
        std::string user;
        std::string password;
        FieldState shown;
    } cases[] = {
        {"anonymous hides a stored user", "proxy", 8080, 0, "bob", "pw", {"proxy", "8080", "", "", 0, false, false}},
        {"ask shows the user, not the password", "proxy", 8080, 1, "bob", "pw", {"proxy", "8080", "bob", "", 1, true, false}},
        {"store shows both", "proxy", 3128, 2, "bob", "pw", {"proxy", "3128", "bob", "pw", 2, true, true}},
        {"type 3 counts as anonymous", "proxy", 80, 3, "bob", "pw", {"proxy", "80", "", "", 0, false, false}},
        {"type -1 counts as anonymous", "proxy", 80, -1, "bob", "pw", {"proxy", "80", "", "", 0, false, false}},
        {"empty texts stay empty", "", -1, 2, "", "", {"", "-1", "", "", 2, true, true}},
        {"bytes read as Windows-1252", "pr\xF6xy", 1, 2, "J\xFCrgen", "\x80", {"pr\xC3\xB6xy", "1", "J\xC3\xBCrgen", "\xE2\x82\xAC", 2, true, true}},
    };
    for (const auto& c : cases) {
        WritePrefSet(c.server, c.port, c.logonType, c.user, c.password);
        const PrefSet settings(File("pref.set"));
        ProxyDialog dialog(nullptr, "Proxy Settings");
        dialog.SetValues(ShownProxySettings(settings));
        EXPECT_EQ(c.shown, Fields(dialog)) << c.name;
    }
}

// SetValues shows the values as given and GetValues hands back what the controls hold, the texts
// of disabled fields too.
TEST_F(StarterApp, ProxyDialogShowsAndReturnsItsValues)
{
    ProxyDialog dialog(nullptr, "Proxy Settings");
    const ProxySettings values{"proxy", "80x", ProxyLogonType::Anonymous, "bob", "pw"};
    dialog.SetValues(values);
    EXPECT_EQ((FieldState{"proxy", "80x", "bob", "pw", 0, false, false}), Fields(dialog));
    EXPECT_EQ(values, dialog.GetValues());
    dialog.UserText()->SetValue("alice");
    Choose(dialog, 1);
    EXPECT_EQ((ProxySettings{"proxy", "80x", ProxyLogonType::AskPassword, "alice", "pw"}), dialog.GetValues());
}

TEST_F(StarterApp, ProxyDialogChoiceEnablesFieldsAndKeepsTheirTexts)
{
    ProxyDialog dialog(nullptr, "Proxy Settings");
    dialog.SetValues({"proxy", "8080", ProxyLogonType::StorePassword, "bob", "pw"});
    Choose(dialog, 0);
    EXPECT_EQ((FieldState{"proxy", "8080", "bob", "pw", 0, false, false}), Fields(dialog));
    Choose(dialog, 1);
    EXPECT_EQ((FieldState{"proxy", "8080", "bob", "pw", 1, true, false}), Fields(dialog));
    Choose(dialog, 2);
    EXPECT_EQ((FieldState{"proxy", "8080", "bob", "pw", 2, true, true}), Fields(dialog));
}

namespace {

struct StoreCase {
    const char* name;
    const char* port;
    int logonType;
    std::string stored;
};

const StoreCase storeCases[] = {
    {"digits then a letter", "8081x", 2, PrefSetLines("new proxy", 8081, 2, "alice", "s3cret")},
    {"no number", "abc", 2, PrefSetLines("new proxy", 0, 2, "alice", "s3cret")},
    {"empty port", "", 2, PrefSetLines("new proxy", 0, 2, "alice", "s3cret")},
    {"negative port", "-1", 2, PrefSetLines("new proxy", -1, 2, "alice", "s3cret")},
    {"too large", "99999999999", 2, PrefSetLines("new proxy", 2147483647, 2, "alice", "s3cret")},
    {"anonymous stores no user", "80", 0, PrefSetLines("new proxy", 80, 0, "", "")},
    {"ask stores no password", "80", 1, PrefSetLines("new proxy", 80, 1, "alice", "")},
};

}  // namespace

class ProxyStoreTest : public StarterApp, public testing::WithParamInterface<StoreCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ProxyStoreTest, testing::ValuesIn(storeCases), CaseName());

TEST_P(ProxyStoreTest, OkStoresFiveValues)
{
    const StoreCase& c = GetParam();
    WritePrefSet("old", 8080, 2, "bob", "old password");
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ((FieldState{"old", "8080", "bob", "old password", 2, true, true}), Fields(dialog));
                      dialog.ServerText()->SetValue("new proxy");
                      dialog.PortText()->SetValue(c.port);
                      dialog.UserText()->SetValue("alice");
                      dialog.PasswordText()->SetValue("s3cret");
                      Choose(dialog, c.logonType);
                      return wxID_OK;
                  }));
    EXPECT_EQ(c.stored, ReadBytes(File("pref.set")));
#ifndef _WIN32  // no mode bits: the owner-only access list of Windows is checked in common_test
    EXPECT_EQ(0600u, FileMode(File("pref.set")) & 0777) << "it may hold a password";
#endif
    // The record holds the new values too: the next opening shows them.
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ(Utf8(dialog.ServerText()->GetValue()), "new proxy");
                      EXPECT_EQ(dialog.LogonTypeChoice()->GetSelection(), c.logonType);
                      return wxID_CANCEL;
                  }));
}

TEST_F(StarterApp, ProxySettingsKeepsTheWindows1252BytesOfPrefSet)
{
    WritePrefSet("old", 8080, 2, "bob", "pw");
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      dialog.ServerText()->SetValue(wxString::FromUTF8("pr\xC3\xB6xy"));
                      dialog.UserText()->SetValue(wxString::FromUTF8("J\xC3\xBCrgen"));
                      dialog.PasswordText()->SetValue(wxString::FromUTF8("\xE2\x82\xAC"));
                      return wxID_OK;
                  }));
    EXPECT_EQ(PrefSetLines("pr\xF6xy", 8080, 2, "J\xFCrgen", "\x80"), ReadBytes(File("pref.set")));
}

// A GTK single-line field keeps pasted line breaks. Pasted into Server with the keyboard (and set
// into Username), they must not shift the later values of "pref.set": the next start shows every
// setting as before, the texts without the breaks.
TEST_F(StarterApp, PastedLineBreaksStayInTheirField)
{
#ifdef _WIN32
    const std::string server = "evil";  // the Windows field itself keeps only the first pasted line
#else
    const std::string server = "evil99992roothunter2";
#endif
    WritePrefSet("old", 3128, 2, "bob", "pw");
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      dialog.Show();
                      dialog.Raise();
                      dialog.ServerText()->SetFocus();
                      dialog.ServerText()->SelectAll();
                      EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.ServerText(); }));
                      if (wxTheClipboard->Open()) {
                          wxTheClipboard->SetData(new wxTextDataObject("evil\n9999\n2\nroot\nhunter2"));
                          wxTheClipboard->Close();
                      }
                      wxUIActionSimulator keys;
                      keys.Char('v', wxMOD_CONTROL);
                      EXPECT_TRUE(WaitFor([&] { return dialog.ServerText()->GetValue() != "old"; }))
                          << Utf8(dialog.ServerText()->GetValue());
                      dialog.UserText()->SetValue("bo\r\nb\r");
                      dialog.Hide();
                      return wxID_OK;
                  }));
    EXPECT_EQ(PrefSetLines(server, 3128, 2, "bob", "pw"), ReadBytes(File("pref.set")));

    TearDown();
    SetUp();
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ((FieldState{server, "3128", "bob", "pw", 2, true, true}),
                                Fields(dialog));
                      return wxID_CANCEL;
                  }));
}

TEST_F(StarterApp, ProxySettingsCancelStoresNothing)
{
    WritePrefSet("old", 8080, 2, "bob", "old password");
    const std::string before = ReadBytes(File("pref.set"));
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      dialog.ServerText()->SetValue("new");
                      dialog.PortText()->SetValue("1");
                      dialog.UserText()->SetValue("alice");
                      dialog.PasswordText()->SetValue("new password");
                      Choose(dialog, 0);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(before, ReadBytes(File("pref.set")));
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ((FieldState{"old", "8080", "bob", "old password", 2, true, true}), Fields(dialog));
                      return wxID_CANCEL;
                  }));
}

TEST_F(StarterApp, ProxySettingsWithoutPrefSetShowsTheDefaults)
{
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ((FieldState{"", "8080", "", "", 0, false, false}), Fields(dialog));
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(PathExists(File("pref.set")));
}

// A proxy server line of megabytes (a damaged or hostile "pref.set") reaches the dialog cut at the
// settings' line bound; the lines after it lie past the part of the file that is read and show as
// an empty file's. OK writes the eight lines back no longer.
TEST_F(StarterApp, ProxyDialogShowsAnOverlongLineCut)
{
    const std::string server(PrefSet::MaxLineBytes, 's');
    WritePrefSet(server + std::string(4 * 1024 * 1024, 't'), 3128, 2, "user", "pw");
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ((FieldState{server, "0", "", "", 0, false, false}), Fields(dialog));
                      return wxID_OK;
                  }));
    EXPECT_EQ(PrefSetLines(server, 0, 0, "", ""), ReadBytes(File("pref.set")));
}

namespace {

// A text typed into one field and what OK makes of it on each code page: its bytes in "pref.set",
// or none when OK refuses it.
struct TypedTextCase {
    const char* name;
    ProxyField field;
    const char* utf8;
    std::map<unsigned, std::optional<std::string>> stored;
};

const TypedTextCase typedTextCases[] = {
    {"UserLukasz", ProxyField::User, "\xC5\x81ukasz", {{1252, std::nullopt}, {1250, "\xA3ukasz"}}},
    {"PasswordHaslo", ProxyField::Password, "has\xC5\x82o", {{1252, std::nullopt}, {1250, "has\xB3o"}}},
    {"ServerOmega", ProxyField::Server, "\xCE\xA9\xE4\xB8\xAD x", {{1252, std::nullopt}, {1250, std::nullopt}}},
};

// "pref.set" after an OK that stored text in field, the other values as WritePrefSet left them.
std::string StoredWith(ProxyField field, const std::string& text)
{
    return PrefSetLines(field == ProxyField::Server ? text : "old", 8080, 2, field == ProxyField::User ? text : "bob",
                        field == ProxyField::Password ? text : "old password");
}

}  // namespace

// A typed character that the settings' code page has no byte for is refused at OK, with a message
// that names the field; the dialog stays open with what was typed and "pref.set" stays as it was. The
// user mends the text and OK stores it. What the code page holds is stored at once. The cases run on
// Linux (Windows-1252) and under Wine on a Western and on a Central European system.
class ProxyCodePage : public StarterApp, public testing::WithParamInterface<TypedTextCase> {};

INSTANTIATE_TEST_SUITE_P(StarterApp, ProxyCodePage, testing::ValuesIn(typedTextCases), CaseName());

TEST_P(ProxyCodePage, OkRefusesATextTheCodePageCannotHold)
{
    const TypedTextCase& c = GetParam();
    ASSERT_EQ(ExpectedCodePage(), SettingsCodePage()) << "the run's locale did not give its code page";
    const auto expected = c.stored.find(SettingsCodePage());
    ASSERT_NE(expected, c.stored.end()) << "no case for code page " << SettingsCodePage();
    const std::optional<std::string>& stored = expected->second;
    const wxString typed = wxString::FromUTF8(c.utf8);
    WritePrefSet("old", 8080, 2, "bob", "old password");
    const std::string before = ReadBytes(File("pref.set"));
    ASSERT_TRUE(Start());
    // The main window is placed and active before the dialog comes, so that it takes nothing from it.
    ASSERT_TRUE(ShowForInput(View()));

    std::vector<ShownMessage> boxes;
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS),
                  ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_TRUE(ShowForInput(dialog));
                      wxTextCtrl* field = dialog.FieldText(c.field);
                      field->SetValue(typed);
                      ClickButton(dialog, wxID_OK);
                      if (!stored) {
                          EXPECT_TRUE(WaitFor([&] { return boxes.size() == 1; })) << "no message";
                          YieldUI();
                          EXPECT_TRUE(dialog.IsShown()) << "the dialog stays open";
                          EXPECT_EQ(Utf8(typed), Utf8(field->GetValue()));
                          EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; })) << "focus on the field";
                          EXPECT_EQ(before, ReadBytes(File("pref.set")));
                          field->SetValue("mended");
                          ClickButton(dialog, wxID_OK);
                      }
                      EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); })) << "OK did not end the dialog";
                      return wxID_OK;
                  }),
                  ExpectMessage(&boxes).Optional());

    EXPECT_EQ(StoredWith(c.field, stored.value_or("mended")), ReadBytes(File("pref.set")));
    if (stored) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(Utf8(UnstorableTextMessage(c.field)), boxes[0].message);
    EXPECT_EQ("Proxy Settings", boxes[0].caption);
    EXPECT_TRUE(boxes[0].style & wxICON_ERROR);
}

// A "pref.set" that an earlier installation wrote on this system shows its texts as that system
// reads them, and OK writes the same bytes back.
TEST_F(StarterApp, ProxyCodePageReadsAFileWrittenOnThisSystem)
{
    ASSERT_EQ(ExpectedCodePage(), SettingsCodePage()) << "the run's locale did not give its code page";
    const std::map<unsigned, FieldState> shown = {
        {1252, {"pr\xC3\xB6xy", "8080", "\xC2\xA3ukasz", "has\xC2\xB3o", 2, true, true}},
        {1250, {"pr\xC3\xB6xy", "8080", "\xC5\x81ukasz", "has\xC5\x82o", 2, true, true}},
    };
    ASSERT_EQ(1u, shown.count(SettingsCodePage())) << "no case for code page " << SettingsCodePage();
    WritePrefSet("pr\xF6xy", 8080, 2, "\xA3ukasz", "has\xB3o");
    const std::string before = ReadBytes(File("pref.set"));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ShowForInput(View()));
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ(shown.at(SettingsCodePage()), Fields(dialog));
                      EXPECT_TRUE(ShowForInput(dialog));
                      ClickButton(dialog, wxID_OK);
                      EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); })) << "OK did not end the dialog";
                      return wxID_OK;
                  }));
    EXPECT_EQ(before, ReadBytes(File("pref.set")));
}

// Varpick runs beside starter with its own record of "pref.set", loaded at its start. A model switch
// there before or after an OK here survives the OK, and the proxy settings survive the switch.
class ProxyBesideVarpick : public StarterApp, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(StarterApp, ProxyBesideVarpick, testing::Bool(), [](const testing::TestParamInfo<bool>& order) {
    return order.param ? "VarpickFirst" : "StarterFirst";
});

TEST_P(ProxyBesideVarpick, OkAndModelSwitchKeepTheOthersSettings)
{
    const bool varpickFirst = GetParam();
    WritePrefSet("old", 8080, 2, "bob", "pw");
    ASSERT_TRUE(Start());
    PrefSet varpick(File("pref.set"));
    if (varpickFirst)
        varpick.SetModelId(7);
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      dialog.ServerText()->SetValue("new.proxy");
                      return wxID_OK;
                  }));
    if (!varpickFirst)
        varpick.SetModelId(7);
    EXPECT_EQ("7\r\n1\r\n0\r\nnew.proxy\r\n8080\r\n2\r\nbob\r\npw\r\n", ReadBytes(File("pref.set")));
}
