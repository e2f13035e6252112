#include "varpick/controller.h"

#include <wx/dnd.h>

namespace varpick {

namespace {

// The drag carries no variables: the drop target moves the highlighted ones itself. GTK hands a
// drop to its target only when the source gives at least one byte, so this text-format object
// gives a single NUL byte, an empty text to any program that reads it.
class EmptyTextData : public wxDataObjectSimple {
public:
    EmptyTextData() : wxDataObjectSimple(wxDF_TEXT) {}
    size_t GetDataSize() const override { return 1; }
    bool GetDataHere(void* buffer) const override
    {
        *static_cast<char*>(buffer) = '\0';
        return true;
    }
    bool SetData(size_t, const void*) override { return true; }
};

}  // namespace

void Controller::OnBeginDrag(wxListEvent& event)
{
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!source)
        return;
    EmptyTextData data;
    wxDropSource drag(data, source);
    // The result does not matter: the drop target has already moved the variables.
    drag.DoDragDrop(wxDrag_DefaultMove);
}

}  // namespace varpick
