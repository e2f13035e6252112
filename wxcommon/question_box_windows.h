#pragma once
// The Windows side of wxcommon/question_box.h.
#include <wx/string.h>

// The classic system box of AskQuestion, owned by the window owner (a HWND; null for none):
// wxID_YES or wxID_NO.
int ShowClassicQuestion(void* owner, const wxString& message, const wxString& caption);
