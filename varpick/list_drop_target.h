#pragma once
#include <wx/dnd.h>
#include <wx/event.h>

class VarDatabase;

namespace varpick {

class VariableList;

// Queued by a drop to the application object: the register budget changed. Its id is 0.
inline const wxEventTypeTag<wxCommandEvent> EVT_REGISTERS_CHANGED(20001);

// The drop target of one variable list. A drop moves the highlighted variables of the other list
// into this one; what the drag carries is never read.
class ListDropTarget : public wxDropTarget {
public:
    // maxCount -1 marks the available list: moving into it gives registers back; any other value
    // takes registers for every variable that comes in. notify may be null.
    ListDropTarget(VariableList* list, VariableList* otherList, wxEvtHandler* notify, int maxCount, VarDatabase* db);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    VariableList* list;
    VariableList* otherList;
    int maxCount;
    VarDatabase* db;
    wxEvtHandler* notify;
};

}  // namespace varpick
