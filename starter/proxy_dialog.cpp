/*
 * Builds the proxy dialog as a grid of labels and fields, keeps the user and password fields
 * enabled as the logon type calls for, and refuses OK while a text can't be stored. SetValues
 * fills the controls and sets the enabling itself; after that, OnLogonTypeChanged follows the
 * user's choice. Validate uses UnstorableProxyField, which shares its conversion with
 * StoreProxySettings, so a text the dialog lets through at OK is one the store also accepts.
 */
#include "starter/proxy_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "starter/window_ids.h"

namespace starter {

ProxyDialog::ProxyDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    auto* form = new wxGridBagSizer(FromDIP(3), FromDIP(2));
    topSizer->Add(form, 1, wxEXPAND | wxALL, FromDIP(5));

    // CreateButtonSizer may give no sizer; then OK and Cancel are made by hand with the standard
    // ids, so the dialog's default OK handling, which runs Validate, still applies.
    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    if (!buttons) {
        buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, FromDIP(3));
        buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, FromDIP(3));
    }
    topSizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, FromDIP(5));

    const auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
    form->Add(label(_("Server:")), wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    serverText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(150, -1)));
    form->Add(serverText, wxGBPosition(0, 1), wxGBSpan(1, 1));
    form->Add(label(_("Port:")), wxGBPosition(0, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    portText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(50, -1)));
    // Wide enough for the largest port, "65535", in this platform's font and frame.
    wxSize portSize = portText->GetSizeFromTextSize(portText->GetTextExtent(LargestPortText));
    // IncTo keeps the 50-pixel width given at creation when the measured text is narrower, so the
    // measurement can only widen the field.
    portSize.IncTo(portText->GetSize());
    portText->SetMinSize(portSize);
    form->Add(portText, wxGBPosition(0, 3), wxGBSpan(1, 1));

    // The order must match ProxyLogonType's values 0 to 2, since the choice index and the enum are
    // cast into each other in SetValues, GetValues and OnLogonTypeChanged.
    const wxString logonTypes[] = {_("Anonymous"), _("Ask for password"), _("Store password (plaintext)")};
    logonTypeChoice = new wxChoice(this, ID_LOGON_TYPE, wxDefaultPosition, wxDefaultSize, 3, logonTypes);
    // Anonymous is preselected, which is why the user and password fields start disabled below.
    logonTypeChoice->SetSelection(0);
    form->Add(logonTypeChoice, wxGBPosition(1, 1), wxGBSpan(1, 3), wxEXPAND);
    form->Add(label(_("Logon type:")), wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);

    form->Add(label(_("Username:")), wxGBPosition(2, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    userText = new wxTextCtrl(this, wxID_ANY);
    form->Add(userText, wxGBPosition(2, 1), wxGBSpan(1, 3), wxEXPAND);
    userText->Disable();
    form->Add(label(_("Password:")), wxGBPosition(3, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    passwordText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    form->Add(passwordText, wxGBPosition(3, 1), wxGBSpan(1, 3), wxEXPAND);
    passwordText->Disable();

    Bind(wxEVT_COMMAND_CHOICE_SELECTED, &ProxyDialog::OnLogonTypeChanged, this, ID_LOGON_TYPE);
    SetSizer(topSizer);
    Fit();
}

ProxyDialog::~ProxyDialog() = default;

void ProxyDialog::SetValues(const ProxySettings& values)
{
    serverText->SetValue(values.server);
    portText->SetValue(values.port);
    logonTypeChoice->SetSelection(static_cast<int>(values.logonType));
    userText->SetValue(values.user);
    passwordText->SetValue(values.password);
    // SetSelection sends no choice event: the fields are enabled here.
    EnableFieldsFor(values.logonType);
}

ProxySettings ProxyDialog::GetValues() const
{
    ProxySettings values;
    values.server = serverText->GetValue();
    values.port = portText->GetValue();
    values.logonType = static_cast<ProxyLogonType>(logonTypeChoice->GetSelection());
    // The user and password are read even from disabled fields; StoredTextsOf drops those the
    // logon type doesn't use when checking and storing.
    values.user = userText->GetValue();
    values.password = passwordText->GetValue();
    return values;
}

bool ProxyDialog::Validate()
{
    // The controls' own validators run first; the code page check follows only when they pass.
    if (!wxDialog::Validate())
        return false;
    const std::optional<ProxyField> field = UnstorableProxyField(GetValues());
    if (!field)
        return true;
    wxMessageBox(UnstorableTextMessage(*field), _("Proxy Settings"), wxOK | wxICON_ERROR, this);
    // Focus goes to the refused field so the user can correct it at once; the dialog stays open
    // because false is returned.
    FieldText(*field)->SetFocus();
    return false;
}

wxTextCtrl* ProxyDialog::FieldText(ProxyField field) const
{
    switch (field) {
    case ProxyField::Server:
        return serverText;
    case ProxyField::User:
        return userText;
    case ProxyField::Password:
        // Password leaves the switch and takes the return below, so every path returns a control.
        break;
    }
    return passwordText;
}

void ProxyDialog::OnLogonTypeChanged(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    // The index is range-checked before the cast; a selection outside 0 to 2 leaves the fields as
    // they were.
    if (IsOfferedLogonType(selection))
        EnableFieldsFor(static_cast<ProxyLogonType>(selection));
}

void ProxyDialog::EnableFieldsFor(ProxyLogonType type)
{
    // For example, "Ask for password" (1) enables only the user field, and "Store password" (2)
    // enables both.
    userText->Enable(UsesProxyUser(type));
    passwordText->Enable(UsesProxyPassword(type));
}

}  // namespace starter
