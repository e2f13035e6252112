/*
 * Builds the download program's arguments from the installed version and the stored proxy record.
 */
#include "starter/download_command.h"

#include <cstdint>

#include "prefs/pref_set.h"
#include "starter/proxy_settings.h"
#include "wxcommon/text8.h"

namespace starter {

std::vector<wxString> DownloadArguments(DatabaseVersion version, const PrefSet& settings,
                                        const wxString& typedPassword)
{
    std::vector<wxString> arguments = {
        wxString::Format("%d", version),
        FromBytes(settings.ProxyServer()),
        wxString::Format("%d", settings.ProxyPort()),
    };
    const std::int32_t logonType = settings.LogonType();
    // When the logon type uses no user, the list ends after the port, with three values.
    if (!UsesProxyUser(static_cast<ProxyLogonType>(logonType)))
        return arguments;
    arguments.push_back(FromBytes(settings.ProxyUser()));
    // Ask for password sends the text typed for this run; the other logon types with a user send
    // the stored password.
    if (logonType == static_cast<std::int32_t>(ProxyLogonType::AskPassword))
        arguments.push_back(typedPassword);
    else
        arguments.push_back(FromBytes(settings.ProxyPassword()));
    return arguments;
}

}  // namespace starter
