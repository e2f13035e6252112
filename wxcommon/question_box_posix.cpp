/*
 * Asks through wxMessageBox and turns every answer other than Yes into wxNO.
 */
#include "wxcommon/question_box.h"

#include <wx/msgdlg.h>

int AskQuestion(const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION) == wxYES ? wxYES : wxNO;
}
