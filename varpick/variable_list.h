#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <wx/listctrl.h>

#include "vardb/types.h"

namespace varpick {

// Sent (a command event with the list's id, passed up to the application object) when the user's
// mouse or keyboard input has changed which rows of a list are highlighted.
inline const wxEventTypeTag<wxCommandEvent> EVT_HIGHLIGHT_CHANGED(wxNewEventType());

// One of the two variable lists of the main window: a report list without header and with one
// column, whose rows (text and VariableId) are kept here and shown through the control's virtual
// mode, so that filling thousands of rows and finding a variable by id never scan the list.
// The control itself keeps the highlight (its selected state, wxLIST_STATE_SELECTED); when rows
// shift, the highlights move with their rows and a new row is never highlighted.
class VariableList : public wxListCtrl {
public:
    enum class Order {
        Arrival,  // each row appended at the end
        ByText,   // ascending by text ignoring letter case; equal texts in order of arrival
    };

    VariableList(wxWindow* parent, wxWindowID id, Order order);

    long RowCount() const { return static_cast<long>(rowOrder.size()); }
    const wxString& RowText(long row) const;
    VariableId RowId(long row) const;
    // The row of a variable, -1 when it is not listed.
    long RowOf(VariableId id) const;
    bool Contains(VariableId id) const { return rowOfId.count(id) != 0; }

    // Puts a row at its place and returns its index. Ids are not tested for duplicates.
    long AddRow(const wxString& text, VariableId id);
    void DeleteRow(long row);
    void DeleteAllRows();

    bool IsHighlighted(long row) const;
    // The next highlighted row after the given one (-1: from the top), or -1.
    long NextHighlighted(long after) const;
    // The ids of the highlighted rows, in list order.
    std::vector<VariableId> HighlightedIds() const;

    // Fits column 0 to the widest text, and never narrower than the list.
    void FitColumn();

protected:
    wxString OnGetItemText(long item, long column) const override;
    // Small, as a native list control asks for: the window's sizers share the room out.
    wxSize DoGetBestClientSize() const override { return wxSize(100, 100); }

private:
    struct Row {
        wxString text;
        wxString key;  // the text in lower case, for ByText
        VariableId id = 0;
        std::uint64_t arrival = 0;
        float approxWidth = 0;
    };

    bool RowBefore(std::uint32_t a, std::uint32_t b) const;
    std::uint32_t StoreRow(const wxString& text, VariableId id);
    void ShiftHighlightsDown(long from, const std::vector<long>& highlighted);
    void SwallowOwnHighlightEvents(wxListEvent& event);
    void OnUserInput(wxEvent& event);
    void AfterUserInput();
    float ApproxTextWidth(const wxString& text);
    float CharWidth(wxUniChar c);
    int TextWidth(const wxString& text) const;

    Order order;
    std::vector<Row> slots;                 // rows by storage slot; freed slots are reused
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> rowOrder;    // row index -> slot
    std::unordered_map<VariableId, std::uint32_t> rowOfId;  // id -> slot
    std::uint64_t nextArrival = 0;
    bool shiftingHighlights = false;
    // The highlight before the input that is being handled; inputPending while a look at it is queued.
    std::vector<VariableId> highlightBeforeInput;
    bool inputPending = false;

    // Column fitting: measuring a text costs tens of microseconds, so the widest row is found
    // from per-character widths and only that row is measured exactly.
    std::array<float, 256> latinWidths;
    std::unordered_map<wxUniChar::value_type, float> otherWidths;
    bool widestKnown = true;
    std::int64_t widestSlot = -1;
    wxString measuredText;
    int measuredWidth = -1;
};

}  // namespace varpick
