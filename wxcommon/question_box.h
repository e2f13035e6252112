#pragma once
#include <wx/string.h>

// A question box of both programs: the message, the caption, the buttons Yes and No and the question
// icon, with no parent window. Returns wxYES for Yes and wxNO for any other answer (Escape, the close
// box). On Windows it is the classic system box, which shows the question icon where the toolkit's
// task dialog shows none; the toolkit's dialog hook (wxTEST_DIALOG) sees it as a wxMessageDialog.
int AskQuestion(const wxString& message, const wxString& caption);
