#pragma once
#include <wx/dialog.h>

#include "starter/proxy_settings.h"

class wxChoice;
class wxTextCtrl;

namespace starter {

// The widest port text the port field shows whole.
inline const char* const LargestPortText = "65535";

// The modal dialog in which the user edits the proxy settings. It stores and checks nothing: its
// caller fills it with SetValues and reads the values back with GetValues after OK.
class ProxyDialog : public wxDialog {
public:
    ProxyDialog(wxWindow* parent, const wxString& title);
    ~ProxyDialog() override;

    // The controls show values as they are; the user and password fields are enabled as its logon
    // type calls for.
    void SetValues(const ProxySettings& values);
    // What the five controls hold, the user and password texts whatever the logon type.
    ProxySettings GetValues() const;

    // The controls, for the window tests, which act on them as the user does.
    wxTextCtrl* ServerText() const { return serverText; }
    wxTextCtrl* PortText() const { return portText; }
    wxChoice* LogonTypeChoice() const { return logonTypeChoice; }
    wxTextCtrl* UserText() const { return userText; }
    wxTextCtrl* PasswordText() const { return passwordText; }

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
