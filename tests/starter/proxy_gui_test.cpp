// The proxy dialog: its form, filling and enabling rules, and what OK and Cancel store.
#include <algorithm>

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "starter/window_ids.h"
#include "tests/support/small_disk.h"
#include "tests/starter/starter_gui_fixture.h"
#include "tests/starter/starter_test_data.h"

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
    return {Utf8(dialog.serverText->GetValue()), Utf8(dialog.portText->GetValue()),
            Utf8(dialog.userText->GetValue()),   Utf8(dialog.passwordText->GetValue()),
            dialog.logonTypeChoice->GetSelection(), dialog.userText->IsEnabled(),
            dialog.passwordText->IsEnabled()};
}

// A choice the user makes: the selection changes, then the toolkit sends the event.
void Choose(ProxyDialog& dialog, int selection)
{
    dialog.logonTypeChoice->SetSelection(selection);
    wxCommandEvent event(wxEVT_COMMAND_CHOICE_SELECTED, ID_LOGON_TYPE);
    event.SetInt(selection);
    event.SetEventObject(dialog.logonTypeChoice);
    dialog.logonTypeChoice->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST_F(StarterApp, ProxyDialogFormHasItsCellsAndMaskedPassword)
{
    ProxyDialog dialog(nullptr, "Proxy Settings");
    EXPECT_EQ("Proxy Settings", Utf8(dialog.GetTitle()));
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog.passwordText->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(ID_LOGON_TYPE, dialog.logonTypeChoice->GetId());
    ASSERT_EQ(3u, dialog.logonTypeChoice->GetCount());
    EXPECT_EQ("Anonymous", Utf8(dialog.logonTypeChoice->GetString(0)));
    EXPECT_EQ("Ask for password", Utf8(dialog.logonTypeChoice->GetString(1)));
    EXPECT_EQ("Store password (plaintext)", Utf8(dialog.logonTypeChoice->GetString(2)));
    EXPECT_EQ((FieldState{"", "", "", "", 0, false, false}), Fields(dialog));
    EXPECT_EQ(150, dialog.serverText->GetSize().x);
    // The largest port shows whole: the field is at least the toolkit's size for that text.
    const wxSize portRoom = dialog.portText->GetSizeFromTextSize(dialog.portText->GetTextExtent(LargestPortText));
    EXPECT_GE(dialog.portText->GetSize().x, std::max(50, portRoom.x));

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
    } cells[] = {{dialog.serverText, 0, 1, 1},
                 {dialog.portText, 0, 3, 1},
                 {dialog.logonTypeChoice, 1, 1, 3},
                 {dialog.userText, 2, 1, 3},
                 {dialog.passwordText, 3, 1, 3}};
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

TEST_F(StarterApp, ProxyDialogFillsOnlyTheFieldsTheLogonTypeUses)
{
    const struct {
        const char* name;
        const char* server;
        int port;
        int logonType;
        const char* user;
        const char* password;
        FieldState shown;
    } cases[] = {
        {"anonymous hides a stored user", "proxy", 8080, 0, "bob", "pw", {"proxy", "8080", "", "", 0, false, false}},
        {"ask shows the user, not the password", "proxy", 8080, 1, "bob", "pw", {"proxy", "8080", "bob", "", 1, true, false}},
        {"store shows both", "proxy", 3128, 2, "bob", "pw", {"proxy", "3128", "bob", "pw", 2, true, true}},
        {"type 3 counts as anonymous", "proxy", 80, 3, "bob", "pw", {"proxy", "80", "", "", 0, false, false}},
        {"type -1 counts as anonymous", "proxy", 80, -1, "bob", "pw", {"proxy", "80", "", "", 0, false, false}},
        {"null texts are empty", nullptr, -1, 2, nullptr, nullptr, {"", "-1", "", "", 2, true, true}},
        {"bytes read as Windows-1252", "pr\xF6xy", 1, 2, "J\xFCrgen", "\x80", {"pr\xC3\xB6xy", "1", "J\xC3\xBCrgen", "\xE2\x82\xAC", 2, true, true}},
    };
    for (const auto& c : cases) {
        ProxyDialog dialog(nullptr, "Proxy Settings");
        dialog.SetValues(c.server, c.port, c.logonType, c.user, c.password);
        EXPECT_EQ(c.shown, Fields(dialog)) << c.name;
    }
}

TEST_F(StarterApp, ProxyDialogChoiceEnablesFieldsAndKeepsTheirTexts)
{
    ProxyDialog dialog(nullptr, "Proxy Settings");
    dialog.SetValues("proxy", 8080, 2, "bob", "pw");
    Choose(dialog, 0);
    EXPECT_EQ((FieldState{"proxy", "8080", "bob", "pw", 0, false, false}), Fields(dialog));
    Choose(dialog, 1);
    EXPECT_EQ((FieldState{"proxy", "8080", "bob", "pw", 1, true, false}), Fields(dialog));
    Choose(dialog, 2);
    EXPECT_EQ((FieldState{"proxy", "8080", "bob", "pw", 2, true, true}), Fields(dialog));
}

TEST_F(StarterApp, ProxySettingsOkStoresFiveValues)
{
    const struct {
        const char* name;
        const char* port;
        int logonType;
        std::string stored;
    } cases[] = {
        {"digits then a letter", "8081x", 2, PrefSetLines("new proxy", 8081, 2, "alice", "s3cret")},
        {"no number", "abc", 2, PrefSetLines("new proxy", 0, 2, "alice", "s3cret")},
        {"empty port", "", 2, PrefSetLines("new proxy", 0, 2, "alice", "s3cret")},
        {"negative port", "-1", 2, PrefSetLines("new proxy", -1, 2, "alice", "s3cret")},
        {"too large", "99999999999", 2, PrefSetLines("new proxy", 2147483647, 2, "alice", "s3cret")},
        {"anonymous stores no user", "80", 0, PrefSetLines("new proxy", 80, 0, "", "")},
        {"ask stores no password", "80", 1, PrefSetLines("new proxy", 80, 1, "alice", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritePrefSet("old", 8080, 2, "bob", "old password");
        ASSERT_TRUE(Start());
        wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                          EXPECT_EQ((FieldState{"old", "8080", "bob", "old password", 2, true, true}), Fields(dialog));
                          dialog.serverText->SetValue("new proxy");
                          dialog.portText->SetValue(c.port);
                          dialog.userText->SetValue("alice");
                          dialog.passwordText->SetValue("s3cret");
                          Choose(dialog, c.logonType);
                          return wxID_OK;
                      }));
        EXPECT_EQ(c.stored, ReadBytes(File("pref.set")));
#ifndef _WIN32  // no mode bits: the owner-only access list of Windows is checked in common_test
        EXPECT_EQ(0600u, FileMode(File("pref.set")) & 0777) << "it may hold a password";
#endif
        // The record holds the new values too: the next opening shows them.
        wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                          EXPECT_EQ(Utf8(dialog.serverText->GetValue()), "new proxy");
                          EXPECT_EQ(dialog.logonTypeChoice->GetSelection(), c.logonType);
                          return wxID_CANCEL;
                      }));
        TearDown();
        SetUp();
    }
}

TEST_F(StarterApp, ProxySettingsKeepsTheWindows1252BytesOfPrefSet)
{
    WritePrefSet("old", 8080, 2, "bob", "pw");
    ASSERT_TRUE(Start());
    wxTEST_DIALOG(Click(ID_PROXY_SETTINGS), ExpectProxyDialog([&](ProxyDialog& dialog) {
                      dialog.serverText->SetValue(wxString::FromUTF8("pr\xC3\xB6xy"));
                      dialog.userText->SetValue(wxString::FromUTF8("J\xC3\xBCrgen"));
                      dialog.passwordText->SetValue(wxString::FromUTF8("\xE2\x82\xAC"));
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
                      dialog.serverText->SetFocus();
                      dialog.serverText->SelectAll();
                      EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.serverText; }));
                      if (wxTheClipboard->Open()) {
                          wxTheClipboard->SetData(new wxTextDataObject("evil\n9999\n2\nroot\nhunter2"));
                          wxTheClipboard->Close();
                      }
                      wxUIActionSimulator keys;
                      keys.Char('v', wxMOD_CONTROL);
                      EXPECT_TRUE(WaitFor([&] { return dialog.serverText->GetValue() != "old"; }))
                          << Utf8(dialog.serverText->GetValue());
                      dialog.userText->SetValue("bo\r\nb\r");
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
                      dialog.serverText->SetValue("new");
                      dialog.portText->SetValue("1");
                      dialog.userText->SetValue("alice");
                      dialog.passwordText->SetValue("new password");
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
