// The texts of the Information box.
#include <wx/intl.h>
#include <wx/stattext.h>

#include "varpick/main_view.h"

// The catalog's text for a fixed text; an empty text stays empty (the catalog keeps its header there).
static wxString Translated(const wxString& text)
{
    return text.empty() ? text : wxGetTranslation(text);
}

// The name of a size code, read by its low 8 bits.
static const char* SizeName(SizeCode sizeCode)
{
    switch (sizeCode & 0xFF) {
    case 1: return "s8";
    case 2: return "s16";
    case 4: return "s32";
    case 5: return "u8";
    case 6: return "u16";
    case 8: return "u32";
    default: return "n/a";
    }
}

static const char* ModeName(int modeFlags)
{
    if (modeFlags & ModeSetable)
        return "R/W";
    if (modeFlags & ModeLoggable)
        return "R";
    return "n/a";
}

void MainView::ShowVariableInfo(const wxString& description, const wxString& unit, const wxString& choices,
                                SizeCode sizeCode, std::int32_t divisor, int modeFlags)
{
    sizeValue->SetLabel(Translated(SizeName(sizeCode)));
    factorValue->SetLabel(Translated(divisor == -1 ? wxString("n/a") : wxString::Format("%d", divisor)));
    modeValue->SetLabel(Translated(ModeName(modeFlags)));
    unitValue->SetLabel(unit.empty() ? Translated("n/a") : unit);
    ShowInfoText(choicesText, choices);
    ShowInfoText(descriptionText, Translated(description));
}
