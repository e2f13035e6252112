#include "starter/download_command.h"

#include <algorithm>
#include <cwchar>
#include <limits>

#include "prefs/pref_set.h"
#include "wxcommon/text8.h"

std::vector<wxString> DownloadArguments(DatabaseVersion version, const PrefSet& settings,
                                        const wxString& typedPassword)
{
    std::vector<wxString> arguments = {
        wxString::Format("%d", version),
        FromBytes(settings.ProxyServer()),
        wxString::Format("%d", settings.ProxyPort()),
    };
    const std::int32_t logonType = settings.LogonType();
    if (logonType == static_cast<std::int32_t>(ProxyLogonType::Anonymous))
        return arguments;
    arguments.push_back(FromBytes(settings.ProxyUser()));
    if (logonType == static_cast<std::int32_t>(ProxyLogonType::AskPassword))
        arguments.push_back(typedPassword);
    else
        arguments.push_back(FromBytes(settings.ProxyPassword()));
    return arguments;
}

wxString DownloadCommandLine(const wxString& program, const std::vector<wxString>& arguments)
{
    wxString line = program;
    for (const wxString& argument : arguments)
        line << ' ' << argument;
    return line;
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
