#pragma once
#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "prefs/pref_set.h"

namespace starter {

// The five proxy values as the proxy dialog shows them and hands them back: the texts as the user
// reads and types them, the port as its text.
struct ProxySettings {
    wxString server;
    wxString port;
    ProxyLogonType logonType = ProxyLogonType::Anonymous;
    wxString user;
    wxString password;

    bool operator==(const ProxySettings& other) const;
};

// True for the logon types the dialog offers, 0 to 2.
bool IsOfferedLogonType(std::int32_t value);

// Which of the user and password fields a logon type uses: Anonymous neither, Ask for password the
// user only (the password is typed at each update), Store password both.
bool UsesProxyUser(ProxyLogonType type);
bool UsesProxyPassword(ProxyLogonType type);

// The stored values as the dialog opens with them: the byte texts read in the settings' code page
// (wxcommon/text8.h), the port as
// signed decimal text, a logon type outside 0 to 2 as Anonymous, and the user and password only
// where that logon type uses them, empty otherwise.
ProxySettings ShownProxySettings(const PrefSet& settings);

// The text fields of the dialog, for the message that names one.
enum class ProxyField { Server, User, Password };

// The first field, in the dialog's order, whose text values would store and that holds a character
// the settings' code page has no byte for; none when every stored text can be kept as typed. The
// user and password count only where the logon type stores them.
std::optional<ProxyField> UnstorableProxyField(const ProxySettings& values);

// The message that refuses the text of field: it names the field (translated).
wxString UnstorableTextMessage(ProxyField field);

// Stores values with the five setters of settings in the order server, port, logon type, user,
// password (each rewrites "pref.set" whole): the port through PortFromText, the user and password
// only where the logon type uses them, empty otherwise. With an unstorable text (see
// UnstorableProxyField) it stores nothing and gives false.
bool StoreProxySettings(const ProxySettings& values, PrefSet& settings);

// The port text as a number: leading white space and a sign are taken, the number ends at the
// first character that is not a digit, no number gives 0, and a number outside the 32-bit range is
// clamped to it.
std::int32_t PortFromText(const wxString& text);

}  // namespace starter
