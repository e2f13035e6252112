// Drag and drop between the two lists: the drop targets' acceptance test and move, and real drags.
#include <functional>
#include <memory>

#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "tests/varpick/main_view_gui_fixture.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "varpick/register_budget.h"
#include "varpick/variable_info.h"

using namespace varpick;

namespace {

using IdList = std::vector<VariableId>;

const char* const kNoRoom = "There was not enough room to fit all of your variables.";

// Mouse steps, each taken once the one before has shown its effect. Once a drag has begun, the
// toolkit runs its own loop until the button is released, inside the timer tick that started it;
// a timer is not called again while its tick runs, so every tick has a timer of its own.
class MouseScript {
public:
    struct Step {
        std::function<void()> action;
        std::function<bool()> done;  // the step has had its effect: the next one may come
    };
    void Add(std::function<void()> action, std::function<bool()> done) { steps.push_back({action, done}); }
    // Plays the steps and returns once the last has had its effect; false on a hang.
    bool Play()
    {
        ScheduleTick();
        return WaitFor([this] { return next == steps.size() && !waiting; }) && ticks.size() <= MaxTicks;
    }
    // The step that was waiting for its effect when the script gave up.
    size_t StalledStep() const { return stalled; }

private:
    struct Tick : wxTimer {
        explicit Tick(MouseScript* owner) : script(owner) {}
        void Notify() override { script->OnTick(); }
        MouseScript* script;
    };
    void ScheduleTick()
    {
        ticks.push_back(std::make_unique<Tick>(this));
        ticks.back()->StartOnce(10);
    }
    void OnTick()
    {
        // The next tick is set first: the step may not return before the drag has ended.
        if (next == steps.size() && !waiting)
            return;
        if (ticks.size() > MaxTicks) {
            // A hang, not a slow run: the button goes up so that a drag loop ends, and the script stops.
            sim.MouseUp();
            stalled = waiting ? next - 1 : next;
            next = steps.size();
            waiting = false;
            return;
        }
        ScheduleTick();
        if (waiting && steps[next - 1].done())
            waiting = false;
        if (!waiting && next < steps.size()) {
            waiting = true;
            steps[next++].action();
        }
    }
    static constexpr size_t MaxTicks = 6000;  // a minute at least
    wxUIActionSimulator sim;
    std::vector<Step> steps;
    std::vector<std::unique_ptr<Tick>> ticks;
    size_t next = 0;
    size_t stalled = 0;
    bool waiting = false;
};

// The real drop target of a list, telling the test which answer it gave last.
class WatchedDropTarget : public ListDropTarget {
public:
    using ListDropTarget::ListDropTarget;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override
    {
        lastAnswer = ListDropTarget::OnDragOver(x, y, def);
        return lastAnswer;
    }
    wxDragResult lastAnswer = wxDragError;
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
    EXPECT_EQ("Free: 20/20", Utf8(view->FreeLabel()->GetLabel()));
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
        EXPECT_EQ(kNoRoom, box.message);
        EXPECT_EQ("Variable Selection", box.caption);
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
    EXPECT_EQ("foxtrot is not supported by modbus and was not selected.", box.message);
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
    view->ShowVariableInfo({"ID: 1", "Shown before", "K", {" 0=Off"}, "s16", "10", "R"});
    Highlight(Selected(), {Hotel, Untitled, Bravo});
    OnAvailable().OnData(0, 0, wxDragMove);
    EXPECT_EQ((IdList{Untitled, Bravo, Delta, Hotel}), Ids(Available()));
    EXPECT_TRUE(HighlightedIds(Available()).empty());
    EXPECT_EQ((IdList{Echo}), Ids(Selected()));
    EXPECT_EQ(19, FreeRegisterCount());
    // The Information box keeps what it showed.
    EXPECT_EQ("Shown before", Utf8(view->DescriptionText()->GetLabel()));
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
    void Prepare()
    {
        ASSERT_TRUE(Start(FixtureRowsSql()));
        ShowForInput();
    }
};

TEST_F(MouseTest, DoubleClickMovesTheItem)
{
    Prepare();
    VariableList& available = *View().AvailableList();
    ASSERT_NE(-1, available.RowOf(Delta));
    sim.MouseMove(RowPoint(&available, Delta));
    sim.MouseDblClick();
    EXPECT_TRUE(WaitFor([&] { return View().GetSelectedIds() == std::vector<VariableId>{Delta}; }));
    EXPECT_EQ(-1, available.RowOf(Delta));
    EXPECT_EQ("Free: 19/20", Utf8(View().FreeLabel()->GetLabel()));
}

TEST_F(MouseTest, DragFromAvailableToSelectedMovesTheHighlightedItems)
{
    Prepare();
    VariableList& available = *View().AvailableList();
    VariableList& selected = *View().SelectedList();
    // The selected list's drop target as the window makes it, watched.
    auto* target = new WatchedDropTarget(&selected, &available, &App(), MaxSelectedVariables, App().Database());
    selected.SetDropTarget(target);
    bool dragBegun = false;
    available.Bind(wxEVT_LIST_BEGIN_DRAG, [&](wxListEvent& event) {
        dragBegun = true;
        event.Skip();
    });
    ASSERT_NE(-1, available.RowOf(Echo));
    const wxPoint start = RowPoint(&available, Echo);
    const wxPoint end = selected.ClientToScreen(wxPoint(selected.GetClientSize().x / 2, 40));

    // Pressed on its row, the variable is highlighted by the press itself; a click first would
    // make the press a double click.
    MouseScript script;
    // A move is done when the pointer is there; one that a loaded display lost is sent again.
    const auto moveTo = [&](wxPoint point) {
        return [&, point] {
            if (wxGetMouseState().GetPosition() == point)
                return true;
            sim.MouseMove(point);
            return false;
        };
    };
    script.Add([&] { sim.MouseMove(start); }, moveTo(start));
    script.Add([&] { sim.MouseDown(); }, [&] { return available.IsHighlighted(available.RowOf(Echo)); });
    // A few pixels more at each tick until the list has seen a drag.
    int pulled = 0;
    script.Add([] {}, [&] {
        if (!dragBegun)
            sim.MouseMove(start + wxPoint(0, ++pulled * 3));
        return dragBegun;
    });
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        const wxPoint point = start + (end - start) * i / steps;
        script.Add([&, point] { sim.MouseMove(point); }, moveTo(point));
    }
    // Over the target the pointer shakes by a pixel until the target has answered with a move there.
    int shake = 0;
    script.Add([] {}, [&] {
        if (target->lastAnswer == wxDragMove && selected.GetScreenRect().Contains(wxGetMouseState().GetPosition()))
            return true;
        sim.MouseMove(end + wxPoint(++shake % 2, 0));
        return false;
    });
    script.Add([&] { sim.MouseUp(); }, [&] { return !available.Contains(Echo); });
    ASSERT_TRUE(script.Play()) << "no effect of step " << script.StalledStep() << ", pointer at "
                               << wxGetMouseState().GetX() << "," << wxGetMouseState().GetY() << ", drag begun "
                               << dragBegun << ", target's last answer " << target->lastAnswer;

    // The queued event refreshes the label after the drag.
    EXPECT_TRUE(WaitFor([&] { return Utf8(View().FreeLabel()->GetLabel()) == "Free: 19/20"; }));
    EXPECT_EQ((std::vector<VariableId>{Echo}), View().GetSelectedIds());
    EXPECT_EQ(-1, available.RowOf(Echo));
}
