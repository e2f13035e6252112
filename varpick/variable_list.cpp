#include "varpick/variable_list.h"

#include <algorithm>
#include <cmath>

namespace varpick {

namespace {

// Room the toolkit leaves beside the widest text when it fits a column, and its smallest text width, in
// device-independent pixels.
constexpr int ColumnMargin = 10;
// Characters are measured as a run of this many, so that their widths add up without rounding.
constexpr int CharRun = 8;

}  // namespace

VariableList::VariableList(wxWindow* parent, wxWindowID id, Order rowOrderKind)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER),
      order(rowOrderKind)
{
    latinWidths.fill(-1);
    Bind(wxEVT_LIST_ITEM_SELECTED, &VariableList::SwallowOwnHighlightEvents, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &VariableList::SwallowOwnHighlightEvents, this);

    // A virtual list reports a single row's change as an item event, but not a range (Shift+click,
    // Shift+arrow), nor the highlights that a click clears: every click and key is followed by a
    // look at the highlight instead. The rows get the input in an inner window of their own.
    wxWindow* rows = GetMainWindowOfCompositeControl();
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_MIDDLE_DOWN})
        rows->Bind(type, &VariableList::OnUserInput, this);
    for (const auto& type : {wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_KEY_UP})
        rows->Bind(type, &VariableList::OnUserInput, this);

    // The column follows the list's width; the rows' window has its new size once the event is done.
    rows->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter(&VariableList::FitColumn);
    });
}

const wxString& VariableList::RowText(long row) const
{
    static const wxString none;
    wxCHECK_MSG(row >= 0 && row < RowCount(), none, "row out of range");
    return slots[rowOrder[row]].text;
}

VariableId VariableList::RowId(long row) const
{
    wxCHECK_MSG(row >= 0 && row < RowCount(), -1, "row out of range");
    return slots[rowOrder[row]].id;
}

bool VariableList::RowBefore(std::uint32_t a, std::uint32_t b) const
{
    const Row& left = slots[a];
    const Row& right = slots[b];
    if (order == Order::ByText) {
        const int compared = left.key.compare(right.key);
        if (compared != 0)
            return compared < 0;
    }
    return left.arrival < right.arrival;
}

long VariableList::RowOf(VariableId id) const
{
    const auto found = rowOfId.find(id);
    if (found == rowOfId.end())
        return -1;
    const std::uint32_t slot = found->second;
    const auto place = std::lower_bound(rowOrder.begin(), rowOrder.end(), slot,
                                        [this](std::uint32_t a, std::uint32_t b) { return RowBefore(a, b); });
    return place != rowOrder.end() && *place == slot ? static_cast<long>(place - rowOrder.begin()) : -1;
}

std::uint32_t VariableList::StoreRow(const wxString& text, VariableId id)
{
    Row row;
    row.text = text;
    if (order == Order::ByText)
        row.key = text.Lower();
    row.id = id;
    row.arrival = nextArrival++;
    row.approxWidth = ApproxTextWidth(text);
    if (freeSlots.empty()) {
        slots.push_back(std::move(row));
        return static_cast<std::uint32_t>(slots.size() - 1);
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    slots[slot] = std::move(row);
    return slot;
}

long VariableList::AddRow(const wxString& text, VariableId id)
{
    const std::uint32_t slot = StoreRow(text, id);
    const auto place = std::lower_bound(rowOrder.begin(), rowOrder.end(), slot,
                                        [this](std::uint32_t a, std::uint32_t b) { return RowBefore(a, b); });
    const long row = static_cast<long>(place - rowOrder.begin());

    // The control keeps highlights by row index; those at or below the new row move down one.
    std::vector<long> highlighted;
    if (GetSelectedItemCount() > 0) {
        for (long r = NextHighlighted(row - 1); r != -1; r = NextHighlighted(r))
            highlighted.push_back(r);
    }
    rowOrder.insert(place, slot);
    rowOfId[id] = slot;
    SetItemCount(RowCount());
    ShiftHighlightsDown(row, highlighted);

    if (widestKnown && (widestSlot < 0 || slots[slot].approxWidth > slots[widestSlot].approxWidth))
        widestSlot = slot;
    return row;
}

void VariableList::ShiftHighlightsDown(long row, const std::vector<long>& highlighted)
{
    shiftingHighlights = true;
    // A control whose rows were all highlighted at once may count the added last index as highlighted.
    const long last = RowCount() - 1;
    if (IsHighlighted(last))
        SetItemState(last, 0, wxLIST_STATE_SELECTED);
    for (auto it = highlighted.rbegin(); it != highlighted.rend(); ++it) {
        SetItemState(*it, 0, wxLIST_STATE_SELECTED);
        SetItemState(*it + 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    wxASSERT(!IsHighlighted(row));
    shiftingHighlights = false;
}

// Moving highlights along with their rows is bookkeeping, not a user's choice: nobody hears of it.
void VariableList::SwallowOwnHighlightEvents(wxListEvent& event)
{
    if (!shiftingHighlights)
        event.Skip();
}

std::vector<VariableId> VariableList::HighlightedIds() const
{
    std::vector<VariableId> ids;
    for (long row = NextHighlighted(-1); row != -1; row = NextHighlighted(row))
        ids.push_back(RowId(row));
    return ids;
}

// Runs before the control's own handling: notes the highlight, and looks again once the input is done.
void VariableList::OnUserInput(wxEvent& event)
{
    event.Skip();
    if (inputPending)
        return;
    inputPending = true;
    highlightBeforeInput = HighlightedIds();
    CallAfter(&VariableList::AfterUserInput);
}

void VariableList::AfterUserInput()
{
    inputPending = false;
    if (HighlightedIds() == highlightBeforeInput)
        return;
    wxCommandEvent changed(EVT_HIGHLIGHT_CHANGED, GetId());
    changed.SetEventObject(this);
    ProcessWindowEvent(changed);
}

void VariableList::DeleteRow(long row)
{
    wxCHECK_RET(row >= 0 && row < RowCount(), "row out of range");
    // The control reads the row while deleting it and moves the later highlights up itself.
    DeleteItem(row);
    const std::uint32_t slot = rowOrder[row];
    rowOrder.erase(rowOrder.begin() + row);
    const auto found = rowOfId.find(slots[slot].id);
    if (found != rowOfId.end() && found->second == slot)
        rowOfId.erase(found);
    if (slot == widestSlot)
        widestKnown = false;
    slots[slot] = Row();
    freeSlots.push_back(slot);
}

void VariableList::DeleteAllRows()
{
    DeleteAllItems();
    slots.clear();
    freeSlots.clear();
    rowOrder.clear();
    rowOfId.clear();
    widestKnown = true;
    widestSlot = -1;
    // An empty list is no wider than its window: no scroll bar is left from the rows that were.
    FitColumn();
}

bool VariableList::IsHighlighted(long row) const
{
    return GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

long VariableList::NextHighlighted(long after) const
{
    return GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

float VariableList::CharWidth(wxUniChar c)
{
    const wxUniChar::value_type code = c.GetValue();
    float* cached = nullptr;
    if (code < latinWidths.size()) {
        cached = &latinWidths[code];
    } else {
        const auto found = otherWidths.find(code);
        if (found != otherWidths.end())
            return found->second;
        cached = &otherWidths[code];
    }
    if (*cached < 0)
        *cached = static_cast<float>(TextWidth(wxString(c, CharRun))) / CharRun;
    return *cached;
}

float VariableList::ApproxTextWidth(const wxString& text)
{
    float width = 0;
    for (const wxUniChar c : text)
        width += CharWidth(c);
    return width;
}

int VariableList::TextWidth(const wxString& text) const
{
    int width = 0;
    int height = 0;
    GetTextExtent(text, &width, &height);
    return width;
}

void VariableList::FitColumn()
{
    if (GetColumnCount() == 0)
        return;
    if (!widestKnown) {
        widestSlot = -1;
        for (const std::uint32_t slot : rowOrder) {
            if (widestSlot < 0 || slots[slot].approxWidth > slots[widestSlot].approxWidth)
                widestSlot = slot;
        }
        widestKnown = true;
    }
    int textWidth = 0;
    if (widestSlot >= 0) {
        const Row& widest = slots[widestSlot];
        if (measuredWidth < 0 || widest.text != measuredText) {
            measuredText = widest.text;
            measuredWidth = TextWidth(widest.text);
        }
        // The exact width of the widest row, never less than its estimate: a row whose estimate
        // came close is covered by the margin.
        textWidth = std::max(measuredWidth, static_cast<int>(std::ceil(widest.approxWidth)));
    }
    // Never narrower than the rows' window: a row is clickable, and its highlight drawn, across the list.
    const int rowsWidth = GetMainWindowOfCompositeControl()->GetClientSize().x;
    const int margin = FromDIP(ColumnMargin);
    const int width = std::max(std::max(textWidth, margin) + margin, rowsWidth);
    if (GetColumnWidth(0) != width)
        SetColumnWidth(0, width);
}

wxString VariableList::OnGetItemText(long item, long) const
{
    return item >= 0 && item < RowCount() ? RowText(item) : wxString();
}

}  // namespace varpick
