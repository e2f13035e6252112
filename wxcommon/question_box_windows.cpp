#include "wxcommon/question_box.h"
#include "wxcommon/question_box_windows.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/msw/wrapwin.h>
#include <wx/utils.h>

namespace {

// The toolkit's message dialog, shown as the classic system box instead of a task dialog.
class ClassicQuestionDialog : public wxMessageDialog {
public:
    ClassicQuestionDialog(const wxString& message, const wxString& caption)
        : wxMessageDialog(nullptr, message, caption, wxYES_NO | wxICON_QUESTION)
    {
    }

    int ShowModal() override
    {
        WX_HOOK_MODAL_DIALOG();
        // Like the toolkit's own boxes: the application's top window owns it, the other windows wait.
        wxWindow* owner = GetParentForModalDialog();
        wxWindowDisabler others(this, owner);
        return ShowClassicQuestion(owner ? owner->GetHWND() : nullptr, GetMessage(), GetCaption());
    }
};

}  // namespace

int ShowClassicQuestion(void* owner, const wxString& message, const wxString& caption)
{
    const UINT style = MB_YESNO | MB_ICONQUESTION | (owner ? MB_APPLMODAL : MB_TASKMODAL);
    const int answer = MessageBoxW(static_cast<HWND>(owner), message.wc_str(), caption.wc_str(), style);
    return answer == IDYES ? wxID_YES : wxID_NO;
}

int AskQuestion(const wxString& message, const wxString& caption)
{
    ClassicQuestionDialog dialog(message, caption);
    return dialog.ShowModal() == wxID_YES ? wxYES : wxNO;
}
