#pragma once
#include <cstdint>

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

// The widest port text the port field shows whole.
inline const char* const LargestPortText = "65535";

// The modal dialog in which the user edits the proxy settings. It stores and checks nothing: its
// caller fills it with SetValues and reads the five fields back after OK.
class ProxyDialog : public wxDialog {
public:
    ProxyDialog(wxWindow* parent, const wxString& title);
    ~ProxyDialog() override;

    // Byte texts as "pref.set" holds them; null shows as empty. A logon type outside 0 to 2 counts
    // as 0. User and password are filled only where the logon type uses them.
    void SetValues(const char* server, std::int32_t port, std::int32_t logonType, const char* user,
                   const char* password);

    // Enables the user and password fields as the chosen logon type calls for; their texts stay.
    void OnLogonTypeChanged(wxCommandEvent& event);

    wxTextCtrl* serverText = nullptr;
    wxTextCtrl* portText = nullptr;
    wxChoice* logonTypeChoice = nullptr;
    wxTextCtrl* userText = nullptr;
    wxTextCtrl* passwordText = nullptr;
};
