// The proxy dialog: its form, filling and enabling rules, and what OK and Cancel store.
#include <algorithm>

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "prefs/pref_set.h"
#include "starter/proxy_settings.h"
#include "starter/window_ids.h"
#include "tests/support/case_names.h"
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
// settings' line bound; OK writes it back no longer.
TEST_F(StarterApp, ProxyDialogShowsAnOverlongLineCut)
{
    const std::string server(PrefSet::MaxLineBytes, 's');
    WritePrefSet(server + std::string(4 * 1024 * 1024, 't'), 3128, 2, "user", "pw");
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      EXPECT_EQ((FieldState{server, "3128", "user", "pw", 2, true, true}), Fields(dialog));
                      return wxID_OK;
                  }));
    EXPECT_EQ(PrefSetLines(server, 3128, 2, "user", "pw"), ReadBytes(File("pref.set")));
}
