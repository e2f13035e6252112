// Drag and drop between the two lists: the drop targets' acceptance test and move, and real drags.
#include <functional>
#include <memory>

#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "tests/varpick/main_view_gui_fixture.h"
#include "varpick/register_budget.h"

namespace {

using IdList = std::vector<VariableId>;

const char* const kNoRoom = "There was not enough room to fit all of your variables.";

// Mouse actions played by timers. Once a drag has begun, the toolkit runs its own loop until the
// button is released, inside the step that started it; so each step has a timer of its own.
class MouseScript {
public:
    void Add(std::function<void()> action) { steps.push_back(std::make_unique<Step>(std::move(action))); }
    void Play(int intervalMs)
    {
        for (size_t i = 0; i < steps.size(); ++i)
            steps[i]->StartOnce(intervalMs * static_cast<int>(i + 1));
        while (!steps.back()->done)
            YieldUI(intervalMs);
    }

private:
    struct Step : wxTimer {
        explicit Step(std::function<void()> action) : action(std::move(action)) {}
        void Notify() override
        {
            done = true;
            action();
        }
        std::function<void()> action;
        bool done = false;
    };
    std::vector<std::unique_ptr<Step>> steps;
};

}  // namespace

class DropTest : public MainViewTest {
protected:
    ListDropTarget& TargetOf(VariableList& list) { return *static_cast<ListDropTarget*>(list.GetDropTarget()); }
    ListDropTarget& OnAvailable() { return TargetOf(Available()); }
    ListDropTarget& OnSelected() { return TargetOf(Selected()); }
};

TEST_F(DropTest, AcceptsOnlyOverTheOtherListOfTheHighlightedVariables)
{
    AddAvailable({Alpha, Bravo});
    AddSelected({Charlie, Delta});
    struct Case {
        IdList availableHighlights;
        IdList selectedHighlights;
        wxDragResult overAvailable;
        wxDragResult overSelected;
    };
    const Case cases[] = {
        {{}, {}, wxDragNone, wxDragNone},
        {{Alpha}, {}, wxDragNone, wxDragMove},
        {{Alpha, Bravo}, {}, wxDragNone, wxDragMove},
        {{}, {Delta}, wxDragMove, wxDragNone},
        {{Alpha}, {Delta}, wxDragNone, wxDragNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.availableHighlights.size() << " / " << c.selectedHighlights.size());
        Highlight(Available(), c.availableHighlights);
        Highlight(Selected(), c.selectedHighlights);
        // Whatever the toolkit suggests (Ctrl asks for a copy), the answer is a move or nothing.
        for (wxDragResult suggested : {wxDragMove, wxDragCopy, wxDragNone}) {
            EXPECT_EQ(c.overAvailable, OnAvailable().OnDragOver(10, 10, suggested));
            EXPECT_EQ(c.overSelected, OnSelected().OnDragOver(10, 10, suggested));
            EXPECT_EQ(c.overAvailable, OnAvailable().OnEnter(10, 10, suggested));
        }
        EXPECT_EQ(c.overAvailable == wxDragMove, OnAvailable().OnDrop(0, 0));
        EXPECT_EQ(c.overSelected == wxDragMove, OnSelected().OnDrop(0, 0));
    }
}

TEST_F(DropTest, DropOnSelectedTakesRegistersAndQueuesOneEvent)
{
    AddAvailable({Alpha, Bravo, Delta, Echo, Hotel});
    Highlight(Available(), {Hotel, Bravo, Delta});
    EXPECT_EQ(wxDragMove, OnSelected().OnData(5, 5, wxDragCopy));
    // Appended in the order of the available list, unhighlighted.
    EXPECT_EQ((IdList{Bravo, Delta, Hotel}), Ids(Selected()));
    EXPECT_TRUE(HighlightedIds(Selected()).empty());
    EXPECT_EQ((IdList{Alpha, Echo}), Ids(Available()));
    EXPECT_EQ(16, FreeRegisterCount());
    EXPECT_GT(Selected().GetColumnWidth(0), Selected().GetTextExtent("Charlie").x);

    // The label is refreshed by whoever receives the queued event, after the drag has returned.
    EXPECT_EQ("Free: 20/20", Utf8(view->freeLabel->GetLabel()));
    EXPECT_EQ(0, notify.count);
    YieldUI(10);
    EXPECT_EQ(1, notify.count);
    EXPECT_EQ(0, notify.lastId);
}

TEST_F(DropTest, DropOnSelectedUnderTheBudget)
{
    struct Case {
        const char* name;
        int free;
        IdList highlighted;
        IdList moved;
        IdList stayHighlighted;
        int freeAfter;
    };
    const Case cases[] = {
        // 1 free: bravo (2) stays, delta (1) moves.
        {"one free", 1, {Bravo, Delta}, {Delta}, {Bravo}, 0},
        // 2 free, three 1-register variables: the third stays.
        {"two free", 2, {Alpha, Delta, Echo}, {Alpha, Delta}, {Echo}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearLists();
        for (int i = c.free; i < MaxRegisters; ++i)
            ReserveRegisters(1);
        AddAvailable({Alpha, Bravo, Delta, Echo});
        Highlight(Available(), c.highlighted);
        ShownMessage box;
        wxTEST_DIALOG(EXPECT_EQ(wxDragMove, OnSelected().OnData(0, 0, wxDragMove)), ExpectMessage(&box, wxOK));
        EXPECT_EQ(1, box.count);
        EXPECT_EQ(kNoRoom, Utf8(box.message));
        EXPECT_EQ("Variable Selection", Utf8(box.caption));
        EXPECT_TRUE(box.style & wxICON_ERROR);
        EXPECT_EQ(c.moved, Ids(Selected()));
        EXPECT_EQ(c.stayHighlighted, HighlightedIds(Available()));
        EXPECT_EQ(c.freeAfter, FreeRegisterCount());
    }
}

TEST_F(DropTest, DropOfAVariableModbusCannotCarry)
{
    AddAvailable({Alpha, Foxtrot});
    Highlight(Available(), {Alpha, Foxtrot});
    ShownMessage box;
    wxTEST_DIALOG(OnSelected().OnData(0, 0, wxDragMove), ExpectMessage(&box, wxOK));
    EXPECT_EQ("foxtrot is not supported by modbus and was not selected.", Utf8(box.message));
    EXPECT_EQ((IdList{Alpha}), Ids(Selected()));
    EXPECT_EQ((IdList{Foxtrot}), HighlightedIds(Available()));
    YieldUI(10);
    EXPECT_EQ(1, notify.count);
}

TEST_F(DropTest, DropOnAvailableGivesRegistersBackAndMovesEmptyTexts)
{
    AddAvailable({Delta});
    AddSelected({Hotel, Untitled, Bravo, Echo});
    EXPECT_EQ(15, FreeRegisterCount());
    view->ShowVariableInfo("Shown before", "K", " 0=Off", 2, 10, ModeLoggable);
    Highlight(Selected(), {Hotel, Untitled, Bravo});
    OnAvailable().OnData(0, 0, wxDragMove);
    EXPECT_EQ((IdList{Untitled, Bravo, Delta, Hotel}), Ids(Available()));
    EXPECT_TRUE(HighlightedIds(Available()).empty());
    EXPECT_EQ((IdList{Echo}), Ids(Selected()));
    EXPECT_EQ(19, FreeRegisterCount());
    // The Information box keeps what it showed.
    EXPECT_EQ("Shown before", Utf8(view->descriptionText->GetLabel()));
    YieldUI(10);
    EXPECT_EQ(1, notify.count);
}

TEST_F(DropTest, WithoutReceiverNothingIsQueued)
{
    AddAvailable({Alpha});
    Highlight(Available(), {Alpha});
    ListDropTarget target(&Selected(), &Available(), nullptr, MaxSelectedVariables, db.get());
    EXPECT_EQ(wxDragMove, target.OnData(0, 0, wxDragMove));
    EXPECT_EQ((IdList{Alpha}), Ids(Selected()));
    YieldUI(10);
    EXPECT_EQ(0, notify.count);
}

// The real application object with its bindings, driven by the mouse.
class MouseTest : public VarpickApp {
protected:
    VariableList& List(int id) const { return id == ID_AVAILABLE_LIST ? *View().availableList : *View().selectedList; }
    // The screen position of the middle of a row's text.
    wxPoint RowPoint(VariableList& list, long row) const
    {
        wxRect rect;
        list.GetItemRect(row, rect);
        return list.ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2));
    }
    void Prepare()
    {
        ASSERT_TRUE(Start(FixtureRowsSql()));
        View().Raise();
        YieldUI(200);
    }
    wxUIActionSimulator sim;
};

TEST_F(MouseTest, DoubleClickMovesTheItem)
{
    Prepare();
    VariableList& available = *View().availableList;
    const long row = available.RowOf(Delta);
    ASSERT_NE(-1, row);
    sim.MouseMove(RowPoint(available, row));
    YieldUI();
    sim.MouseDblClick();
    YieldUI(200);
    EXPECT_EQ((std::vector<VariableId>{Delta}), View().GetSelectedIds());
    EXPECT_EQ(-1, available.RowOf(Delta));
    EXPECT_EQ("Free: 19/20", Utf8(View().freeLabel->GetLabel()));
}

TEST_F(MouseTest, DragFromAvailableToSelectedMovesTheHighlightedItems)
{
    Prepare();
    VariableList& available = *View().availableList;
    VariableList& selected = *View().selectedList;
    const long row = available.RowOf(Echo);
    ASSERT_NE(-1, row);
    const wxPoint start = RowPoint(available, row);
    // Pressed on its row, the variable is highlighted by the press itself; a click first would
    // make the press a double click.
    sim.MouseMove(start);
    YieldUI();

    const wxPoint end = selected.ClientToScreen(wxPoint(selected.GetClientSize().x / 2, 40));
    MouseScript script;
    script.Add([this] { sim.MouseDown(); });
    const int steps = 20;
    for (int i = 1; i <= steps; ++i)
        script.Add([this, start, end, i] { sim.MouseMove(start + (end - start) * i / steps); });
    script.Add([this] { sim.MouseUp(); });
    script.Play(30);
    YieldUI(300);
    EXPECT_EQ((std::vector<VariableId>{Echo}), View().GetSelectedIds());
    EXPECT_EQ(-1, available.RowOf(Echo));
    // The queued event has refreshed the label after the drag.
    EXPECT_EQ("Free: 19/20", Utf8(View().freeLabel->GetLabel()));
}
