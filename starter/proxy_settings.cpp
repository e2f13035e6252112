#include "starter/proxy_settings.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>

#include "wxcommon/text8.h"

namespace starter {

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
    values.logonType = IsOfferedLogonType(stored) ? static_cast<ProxyLogonType>(stored) : ProxyLogonType::Anonymous;
    if (UsesProxyUser(values.logonType))
        values.user = FromBytes(settings.ProxyUser());
    if (UsesProxyPassword(values.logonType))
        values.password = FromBytes(settings.ProxyPassword());
    return values;
}

void StoreProxySettings(const ProxySettings& values, PrefSet& settings)
{
    settings.SetProxyServer(ToBytes(values.server).c_str());
    settings.SetProxyPort(PortFromText(values.port));
    settings.SetLogonType(static_cast<std::int32_t>(values.logonType));
    const std::string user = UsesProxyUser(values.logonType) ? ToBytes(values.user) : std::string();
    const std::string password = UsesProxyPassword(values.logonType) ? ToBytes(values.password) : std::string();
    settings.SetProxyUser(user.c_str());
    settings.SetProxyPassword(password.c_str());
}

std::int32_t PortFromText(const wxString& text)
{
    // wxString::ToLong leaves its result unset when the text does not end with the number, so the
    // conversion is done here with the C library's rule.
    const wxWCharBuffer wide = text.wc_str();
    const long long value = std::wcstoll(wide.data(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

}  // namespace starter
