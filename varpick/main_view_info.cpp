// The texts of the Information box.
#include <wx/intl.h>
#include <wx/stattext.h>

#include "varpick/main_view.h"
#include "varpick/variable_info.h"
#include "varpick/variable_texts.h"
#include "wxcommon/text8.h"

namespace varpick {

// The catalog's text for a fixed text; an empty text stays empty (the catalog keeps its header there).
static wxString Translated(const wxString& text)
{
    return text.empty() ? text : wxGetTranslation(text);
}

// Choice titles come as stored, in UTF-8; a choice whose title is not valid UTF-8 is shown by its bytes.
static wxString ChoicesLine(const std::vector<std::string>& choices)
{
    wxString line;
    for (const std::string& choice : choices) {
        const wxString text = wxString::FromUTF8(choice);
        line += text.empty() && !choice.empty() ? FromBytes(choice) : text;
    }
    return line;
}

void MainView::ShowVariableInfo(const VariableInfo& info)
{
    SetStatusText(FromBytes(info.statusId), StatusIdField);
    sizeValue->SetLabel(Translated(info.sizeName));
    factorValue->SetLabel(Translated(info.factor));
    modeValue->SetLabel(Translated(info.mode));
    const wxString unit = FromBytes(info.unit);
    unitValue->SetLabel(unit.empty() ? Translated(NotAvailableText) : unit);
    ShowInfoText(choicesText, ChoicesLine(info.choices));
    ShowInfoText(descriptionText, Translated(FromBytes(info.description)));
}

}  // namespace varpick
