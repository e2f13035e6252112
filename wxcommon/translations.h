#pragma once
#include <memory>

#include <wx/intl.h>
#include <wx/string.h>

// The translation set-up of both programs: the system language with catalog, or English with
// englishCatalog when the system language cannot be set up. Catalogs are looked up in "lang" in the
// program folder. The program keeps the result for as long as it shows translated texts.
std::unique_ptr<wxLocale> LoadTranslations(const wxString& catalog, const wxString& englishCatalog);
