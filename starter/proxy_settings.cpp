/*
 * Converts between the proxy values in PrefSet and the texts the dialog shows, and finds texts the
 * settings' code page can't hold. Reading goes through FromBytes and formats the port as decimal
 * text. Writing goes through StoredTextsOf, which converts all three texts with ToBytes before any
 * setter runs, and through PortFromText. UnstorableProxyField and StoreProxySettings both use
 * StoredTextsOf, so the dialog's check and the store agree on which texts fail.
 */
#include "starter/proxy_settings.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>

#include <wx/intl.h>

#include "wxcommon/text8.h"

namespace starter {

// Ports are compared as texts, so "080" and "80" differ even though both store 80.
bool ProxySettings::operator==(const ProxySettings& other) const
{
    return server == other.server && port == other.port && logonType == other.logonType && user == other.user &&
           password == other.password;
}

bool IsOfferedLogonType(std::int32_t value)
{
    return value >= static_cast<std::int32_t>(ProxyLogonType::Anonymous) &&
           value <= static_cast<std::int32_t>(ProxyLogonType::StorePassword);
}

bool UsesProxyUser(ProxyLogonType type)
{
    return type != ProxyLogonType::Anonymous;
}

bool UsesProxyPassword(ProxyLogonType type)
{
    return type == ProxyLogonType::StorePassword;
}

ProxySettings ShownProxySettings(const PrefSet& settings)
{
    const std::int32_t stored = settings.LogonType();
    ProxySettings values;
    values.server = FromBytes(settings.ProxyServer());
    values.port = wxString::Format("%d", settings.ProxyPort());
    // A stored 7, for example, opens as Anonymous, and the user and password stay empty.
    values.logonType = IsOfferedLogonType(stored) ? static_cast<ProxyLogonType>(stored) : ProxyLogonType::Anonymous;
    if (UsesProxyUser(values.logonType))
        values.user = FromBytes(settings.ProxyUser());
    if (UsesProxyPassword(values.logonType))
        values.password = FromBytes(settings.ProxyPassword());
    return values;
}

namespace {

// The three texts as "pref.set" would hold them; an empty text for a field the logon type does not store.
struct StoredTexts {
    // No value means ToBytes refused the text; an empty string is a field the logon type leaves
    // unstored.
    std::optional<std::string> server, user, password;
};

StoredTexts StoredTextsOf(const ProxySettings& values)
{
    StoredTexts texts;
    texts.server = ToBytes(values.server);
    // An unused field becomes an empty string and is never refused: with Anonymous, a user text
    // the code page can't hold still passes.
    texts.user = UsesProxyUser(values.logonType) ? ToBytes(values.user) : std::string();
    texts.password = UsesProxyPassword(values.logonType) ? ToBytes(values.password) : std::string();
    return texts;
}

}  // namespace

std::optional<ProxyField> UnstorableProxyField(const ProxySettings& values)
{
    const StoredTexts texts = StoredTextsOf(values);
    // The fields are checked in the dialog's order, so only the first failing field is reported.
    if (!texts.server)
        return ProxyField::Server;
    if (!texts.user)
        return ProxyField::User;
    if (!texts.password)
        return ProxyField::Password;
    return std::nullopt;
}

wxString UnstorableTextMessage(ProxyField field)
{
    wxString name;
    switch (field) {
    case ProxyField::Server:
        name = _("Server");
        break;
    case ProxyField::User:
        name = _("Username");
        break;
    case ProxyField::Password:
        name = _("Password");
        break;
    }
    return wxString::Format(_("The field \"%s\" contains characters that cannot be stored on this system. Please "
                              "change the text."),
                            name);
}

bool StoreProxySettings(const ProxySettings& values, PrefSet& settings)
{
    // Every text is converted before the first setter runs: a refused one leaves "pref.set" as it was.
    const StoredTexts texts = StoredTextsOf(values);
    // All or nothing: one refused text returns false before any setter has run.
    if (!texts.server || !texts.user || !texts.password)
        return false;
    settings.SetProxyServer(texts.server->c_str());
    // The port is never refused; "abc" stores 0.
    settings.SetProxyPort(PortFromText(values.port));
    settings.SetLogonType(static_cast<std::int32_t>(values.logonType));
    settings.SetProxyUser(texts.user->c_str());
    settings.SetProxyPassword(texts.password->c_str());
    return true;
}

std::int32_t PortFromText(const wxString& text)
{
    // wxString::ToLong leaves its result unset when the text does not end with the number, so the
    // conversion is done here with the C library's rule.
    const wxWCharBuffer wide = text.wc_str();
    // Base 10 with leading white space and a sign: "  +80x" gives 80 and "" gives 0. An overflow
    // such as "99999999999" comes back as LLONG_MAX, and the clamp turns it into 2147483647.
    const long long value = std::wcstoll(wide.data(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

}  // namespace starter
