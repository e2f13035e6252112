#pragma once
#include <wx/dialog.h>

#include "starter/proxy_settings.h"

class wxChoice;
class wxTextCtrl;

namespace starter {

// The widest port text the port field shows whole.
inline const char* const LargestPortText = "65535";

// The modal dialog in which the user edits the proxy settings. It stores nothing: its caller fills
// it with SetValues and reads the values back with GetValues after OK. Its one check is at OK: a
// text that "pref.set" cannot hold as typed is refused with a message, and the dialog stays open.
class ProxyDialog : public wxDialog {
public:
    ProxyDialog(wxWindow* parent, const wxString& title);
    ~ProxyDialog() override;

    // The controls show values as they are; the user and password fields are enabled as its logon
    // type calls for.
    void SetValues(const ProxySettings& values);
    // What the five controls hold, the user and password texts whatever the logon type.
    ProxySettings GetValues() const;

    // Run by OK before the dialog ends: false, after a message that names the field, when a text that
    // would be stored holds a character the settings' code page has no byte for.
    bool Validate() override;

    // The controls, for the window tests, which act on them as the user does.
    wxTextCtrl* ServerText() const { return serverText; }
    wxTextCtrl* PortText() const { return portText; }
    wxChoice* LogonTypeChoice() const { return logonTypeChoice; }
    wxTextCtrl* UserText() const { return userText; }
    wxTextCtrl* PasswordText() const { return passwordText; }
    wxTextCtrl* FieldText(ProxyField field) const;

private:
    // Enables the user and password fields as the chosen logon type calls for; their texts stay.
    void OnLogonTypeChanged(wxCommandEvent& event);
    void EnableFieldsFor(ProxyLogonType type);

    wxTextCtrl* serverText = nullptr;
    wxTextCtrl* portText = nullptr;
    wxChoice* logonTypeChoice = nullptr;
    wxTextCtrl* userText = nullptr;
    wxTextCtrl* passwordText = nullptr;
};

}  // namespace starter
