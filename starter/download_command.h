#pragma once
#include <vector>

#include <wx/string.h>

#include "vardb/types.h"

class PrefSet;

namespace starter {

// The download program, by its Windows name (ProgramFileName gives this platform's).
inline const char* const DownloadProgramName = "Fetchora.exe";

// The values the download program gets after its own path: the installed version, the proxy server
// and port, and for every logon type other than Anonymous also the user and the password (the typed
// one for Ask for password, the stored one otherwise). Values stand as stored, empty ones included.
std::vector<wxString> DownloadArguments(DatabaseVersion version, const PrefSet& settings,
                                        const wxString& typedPassword);

}  // namespace starter
