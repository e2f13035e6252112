#include "wxcommon/translations.h"

#include <wx/log.h>

#include "common/program_files.h"
#include "wxcommon/program_folder.h"

std::unique_ptr<wxLocale> LoadTranslations(const wxString& catalog, const wxString& englishCatalog)
{
    // Without the system locale of the user's language Init shows a warning box; the English
    // locale below is the answer to that, so the user is spared the box.
    wxLogNull quiet;
    // Before the locale loads the toolkit's own catalog, which a Windows program folder carries in "lang".
    wxLocale::AddCatalogLookupPathPrefix(ProgramFile(CatalogFolderName));
    auto locale = std::make_unique<wxLocale>(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
    locale->AddCatalog(catalog);
    if (locale->IsOk())
        return locale;
    // The failed locale goes before the English one comes: each puts back the one before it when it goes.
    locale.reset();
    locale = std::make_unique<wxLocale>(wxLANGUAGE_ENGLISH, wxLOCALE_LOAD_DEFAULT);
    locale->AddCatalog(englishCatalog);
    return locale;
}
