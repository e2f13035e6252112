// The list operations of the main window: filling, searching, moving under the register budget.
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "tests/varpick/main_view_gui_fixture.h"
#include "varpick/register_budget.h"

using namespace varpick;

namespace {

using IdList = std::vector<VariableId>;

// Compared whole against the text of the box the view shows when highlighted variables do not all
// fit in the free registers.
const char* const kNoRoom = "There was not enough room to fit all of your variables.";

// Counts the item-selected events that reach the window, as the application object would see them.
struct SelectionEvents {
    // List item events propagate up to parent windows, so binding on the view sees the selections
    // of both of its lists, as the application object would.
    explicit SelectionEvents(wxWindow* watched) : window(watched)
    {
        window->Bind(wxEVT_LIST_ITEM_SELECTED, &SelectionEvents::OnSelected, this);
    }
    // Unbinds with the same handler and object, so the view, which outlives this counter, never
    // calls into it after it is gone.
    ~SelectionEvents() { window->Unbind(wxEVT_LIST_ITEM_SELECTED, &SelectionEvents::OnSelected, this); }
    void OnSelected(wxListEvent& event)
    {
        ++count;
        // Skip lets the event go on to the other handlers, so counting does not change what the
        // window does.
        event.Skip();
    }
    wxWindow* window;
    int count = 0;
};

}  // namespace

TEST_F(MainViewTest, AvailableListSortsIgnoringCaseAndKeepsEqualTextsInArrivalOrder)
{
    AddAvailable({Hotel, Charlie, AlphaUpper, Echo, Bravo, Alpha, Delta, Untitled, Temperature});
    // Untitled has empty text and sorts first; ALPHA and Alpha are equal when case is ignored, so
    // AlphaUpper, added first, stays ahead of Alpha.
    EXPECT_EQ((std::vector<std::string>{"", "ALPHA", "Alpha", "bravo", "Charlie", "delta", "Echo", "hotel",
                                        "Outdoor temp. BT1 (\xC2\xB0" "C)"}),
              Texts(Available()));
    EXPECT_EQ((IdList{Untitled, AlphaUpper, Alpha, Bravo, Charlie, Delta, Echo, Hotel, Temperature}), Ids(Available()));
    EXPECT_EQ(9, Available().GetItemCount());
    EXPECT_EQ("Charlie", Utf8(Available().GetItemText(4)));
    // RowOf is the inverse of RowId for every listed row.
    for (long row = 0; row < Available().RowCount(); ++row)
        EXPECT_EQ(row, Available().RowOf(Available().RowId(row)));
    EXPECT_EQ(-1, Available().RowOf(Golf));

    // An id already listed is not added again, whatever its text.
    view->AddAvailable("zulu", Charlie);
    EXPECT_EQ(9, Available().RowCount());
    // Charlie keeps row 4 and its old text; had "zulu" been added, it would have sorted last.
    EXPECT_EQ(4, Available().RowOf(Charlie));
}

TEST_F(MainViewTest, SelectedListKeepsTheOrderOfArrivalAcrossMoves)
{
    AddAvailable({Alpha, Bravo, Charlie, Delta, Echo, Hotel});
    Highlight(Available(), {Echo, Bravo});
    view->SelectHighlighted();
    Highlight(Available(), {Hotel});
    view->SelectHighlighted();
    Highlight(Available(), {Alpha, Delta});
    view->SelectHighlighted();
    // Each move appends its batch in the available list's order (Echo and Bravo arrive as Bravo,
    // Echo), and batches follow the order of the calls.
    EXPECT_EQ((IdList{Bravo, Echo, Hotel, Alpha, Delta}), Ids(Selected()));
    EXPECT_EQ((IdList{Bravo, Echo, Hotel, Alpha, Delta}), view->GetSelectedIds());
    EXPECT_EQ((IdList{Charlie}), Ids(Available()));
    EXPECT_TRUE(HighlightedIds(Selected()).empty());
    // Bravo takes 2 registers and the other four take 1 each: 20 - 6 = 14.
    EXPECT_EQ("Free: 14/20", Utf8(view->FreeLabel()->GetLabel()));
}

// The width of the window that holds a list's rows.
static int RowsWidth(VariableList& list)
{
    // The column is compared with the client width of the window that draws the rows, not with the
    // control's outer size.
    return list.GetMainWindowOfCompositeControl()->GetClientSize().x;
}

TEST_F(MainViewTest, ColumnIsFittedToTheWidestTextAndNeverNarrowerThanTheList)
{
    // Short texts: the column spans the list, so a row is clickable and highlighted across it.
    AddAvailable({Alpha, Temperature});
    EXPECT_EQ(RowsWidth(Available()), Available().GetColumnWidth(0));
    // The fitted width is the widest text's extent plus this margin, as the check on the long text
    // shows exactly.
    const int margin = Available().FromDIP(10);
    EXPECT_GT(RowsWidth(Available()), Available().GetTextExtent(Title(Temperature)).x + margin);

    // The column follows the list when the window grows.
    const int before = RowsWidth(Available());
    view->SetSize(view->GetSize() + wxSize(300, 0));
    // The new size reaches the list through layout and size events, so the test waits until the
    // column has followed it.
    WaitFor([&] { return RowsWidth(Available()) > before && Available().GetColumnWidth(0) == RowsWidth(Available()); });
    EXPECT_GT(RowsWidth(Available()), before);
    EXPECT_EQ(RowsWidth(Available()), Available().GetColumnWidth(0));

    // A text wider than the list, even where it sorts after the first row, widens the column to it.
    const wxString longText = "zz " + Title(Temperature) + " with a great deal more text than the list shows at once";
    // The "zz" prefix makes the long text sort last, so the fit cannot depend on measuring only
    // the first row.
    view->AddAvailable(longText, 999);
    const int wide = Available().GetColumnWidth(0);
    EXPECT_EQ(Available().GetTextExtent(longText).x + margin, wide);
    EXPECT_GT(wide, RowsWidth(Available()));

    // The list a variable enters is fitted after the move.
    Highlight(Available(), {Temperature});
    view->SelectHighlighted();
    EXPECT_EQ(RowsWidth(Selected()), Selected().GetColumnWidth(0));
    Highlight(Selected(), {Temperature});
    view->DeselectHighlighted();
    // The long text is still in the available list, so the column keeps the wide width after
    // Temperature comes back.
    EXPECT_EQ(wide, Available().GetColumnWidth(0));
}

TEST_F(MainViewTest, SelectWithNothingHighlightedOnlyRefreshesTheLabel)
{
    AddAvailable({Alpha, Bravo});
    ReserveRegisters(1);
    view->SelectHighlighted();  // a message box here would fail the test
    // One reserved register leaves 19 free; the label shows that even though nothing moved.
    EXPECT_EQ("Free: 19/20", Utf8(view->FreeLabel()->GetLabel()));
    EXPECT_EQ(2, Available().RowCount());
    EXPECT_EQ(0, Selected().RowCount());
}

TEST_F(MainViewTest, TenDoubleRegisterVariablesFillTheBudget)
{
    IdList wide;
    // Ten variables of 2 registers each use exactly the 20 registers of the budget.
    for (int i = 0; i < 10; ++i)
        wide.push_back(Wide1 + i);
    AddAvailable(wide);
    AddAvailable({Alpha});
    Highlight(Available(), wide);
    view->SelectHighlighted();
    EXPECT_EQ(wide, Ids(Selected()));
    EXPECT_EQ(0, FreeRegisterCount());
    EXPECT_EQ("Free: 0/20", Utf8(view->FreeLabel()->GetLabel()));
    // The label turns red once no register is free.
    EXPECT_EQ(*wxRED, view->FreeLabel()->GetForegroundColour());

    Highlight(Available(), {Alpha});
    ShownMessage box;
    wxTEST_DIALOG(view->SelectHighlighted(), ExpectMessage(&box, wxOK));
    EXPECT_EQ(kNoRoom, box.message);
    EXPECT_EQ("Variable Selection", box.caption);
    // The mask keeps only the button and icon bits, so the box must be OK with an error icon,
    // without Yes/No or Cancel, whatever other style bits it has.
    EXPECT_EQ(wxOK | wxICON_ERROR, box.style & (wxOK | wxICON_ERROR | wxYES_NO | wxCANCEL));
    // The variable that did not move stays highlighted.
    EXPECT_EQ((IdList{Alpha}), HighlightedIds(Available()));
    EXPECT_EQ(10, Selected().RowCount());
}

TEST_F(MainViewTest, WhatDoesNotFitStaysHighlightedWithOneMessage)
{
    // 1 register free; highlighted in list order: bravo (2), delta (1), Echo (1).
    for (int i = 0; i < 19; ++i)
        ReserveRegisters(1);
    AddAvailable({Bravo, Delta, Echo, Hotel});
    Highlight(Available(), {Bravo, Delta, Echo});
    ShownMessage box;
    wxTEST_DIALOG(view->SelectHighlighted(), ExpectMessage(&box, wxOK));
    EXPECT_EQ(1, box.count);
    EXPECT_EQ(kNoRoom, box.message);
    // Traced in list order: bravo needs 2 of the 1 free and stays; delta takes the last register;
    // Echo then finds 0 free and stays. Hotel was never highlighted.
    EXPECT_EQ((IdList{Delta}), Ids(Selected()));
    EXPECT_EQ((IdList{Bravo, Echo, Hotel}), Ids(Available()));
    EXPECT_EQ((IdList{Bravo, Echo}), HighlightedIds(Available()));
    EXPECT_EQ("Free: 0/20", Utf8(view->FreeLabel()->GetLabel()));
}

TEST_F(MainViewTest, VariableModbusCannotCarryIsRefusedAtOnce)
{
    AddAvailable({Alpha, Foxtrot, Golf});
    Highlight(Available(), {Alpha, Foxtrot, Golf});
    ShownMessage box;
    wxTEST_DIALOG(view->SelectHighlighted(), ExpectMessage(&box, wxOK));
    EXPECT_EQ(1, box.count);
    EXPECT_EQ("foxtrot is not supported by modbus and was not selected.", box.message);
    EXPECT_EQ("Variable Selection", box.caption);
    EXPECT_TRUE(box.style & wxICON_ERROR);
    // Size code 200 reads as -56, a 1-register type.
    EXPECT_EQ((IdList{Alpha, Golf}), Ids(Selected()));
    EXPECT_EQ((IdList{Foxtrot}), HighlightedIds(Available()));
    // Alpha and Golf take 1 register each: 20 - 2 = 18.
    EXPECT_EQ(18, FreeRegisterCount());
}

// Each type Modbus cannot carry has its message first, in list order, then the one about room, even
// when a variable that did not fit came first.
TEST_F(MainViewTest, RefusalMessagesFollowTheMoveInTheirOrder)
{
    for (int i = 0; i < 19; ++i)
        ReserveRegisters(1);
    AddAvailable({Bravo, Delta, Foxtrot});
    Highlight(Available(), {Bravo, Delta, Foxtrot});
    ShownMessage first;
    ShownMessage second;
    // The two boxes are expected in this order: the foxtrot refusal first, then the one about
    // room, although bravo, which did not fit, comes before foxtrot in the list.
    wxTEST_DIALOG(view->SelectHighlighted(), ExpectMessage(&first, wxOK), ExpectMessage(&second, wxOK));
    EXPECT_EQ("foxtrot is not supported by modbus and was not selected.", Utf8(first.message));
    EXPECT_EQ(kNoRoom, Utf8(second.message));
    EXPECT_EQ((IdList{Delta}), Ids(Selected()));
    EXPECT_EQ((IdList{Bravo, Foxtrot}), HighlightedIds(Available()));
}

TEST_F(MainViewTest, RowWithoutTextStaysAndCostsNothing)
{
    AddAvailable({Untitled, Alpha});
    Highlight(Available(), {Untitled, Alpha});
    view->SelectHighlighted();
    // The row with empty text is neither moved nor charged: only Alpha's register is used, leaving
    // 19.
    EXPECT_EQ((IdList{Alpha}), Ids(Selected()));
    EXPECT_EQ((IdList{Untitled}), HighlightedIds(Available()));
    EXPECT_EQ(19, FreeRegisterCount());
}

TEST_F(MainViewTest, DeselectGivesRegistersBackAndSortsThemIn)
{
    AddAvailable({Alpha, Echo});
    AddSelected({Hotel, Bravo, Delta});
    // Hotel 1, bravo 2 and delta 1 register leave 16 of 20 free; giving back bravo and delta
    // returns 3, to 19.
    EXPECT_EQ(16, FreeRegisterCount());
    Highlight(Selected(), {Bravo, Delta});
    view->DeselectHighlighted();
    EXPECT_EQ(19, FreeRegisterCount());
    EXPECT_EQ("Free: 19/20", Utf8(view->FreeLabel()->GetLabel()));
    // Returned rows are sorted in among the available ones rather than appended.
    EXPECT_EQ((IdList{Alpha, Bravo, Delta, Echo}), Ids(Available()));
    EXPECT_TRUE(HighlightedIds(Available()).empty());
    EXPECT_EQ((IdList{Hotel}), Ids(Selected()));
}

TEST_F(MainViewTest, HighlightsMoveWithTheirRowsSilently)
{
    AddAvailable({Charlie, Echo, Hotel});
    AddSelected({Alpha, Bravo, Delta});
    Highlight(Available(), {Echo, Hotel});
    Highlight(Selected(), {Alpha, Delta});
    SelectionEvents events(view);

    // Alpha and delta sort in above and between the highlighted rows, which keep their highlight.
    view->DeselectHighlighted();
    EXPECT_EQ((IdList{Alpha, Charlie, Delta, Echo, Hotel}), Ids(Available()));
    EXPECT_EQ((IdList{Echo, Hotel}), HighlightedIds(Available()));
    EXPECT_EQ((IdList{Bravo}), Ids(Selected()));
    EXPECT_TRUE(HighlightedIds(Selected()).empty());
    // No item-selected event reaches the view, so moving rows does not look like a user's
    // selection.
    EXPECT_EQ(0, events.count);

    // A list whose rows are all highlighted at once still takes a new row without highlight.
    Available().SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    events.count = 0;  // the Windows control reports the test's own highlighting of all rows
    view->AddAvailable("aardvark", Golf);
    // "aardvark" sorts first, so it is inserted at row 0 without highlight, and every highlight
    // below it shifts down with its row.
    EXPECT_EQ(Golf, Available().RowId(0));
    EXPECT_EQ((IdList{Alpha, Charlie, Delta, Echo, Hotel}), HighlightedIds(Available()));
    EXPECT_EQ(0, events.count);

    // Deleting a row moves the later highlights up.
    view->RemoveVariable(Charlie);
    // Charlie was highlighted at row 1; removing it leaves the others highlighted on their own
    // rows.
    EXPECT_EQ((IdList{Alpha, Delta, Echo, Hotel}), HighlightedIds(Available()));
}

TEST_F(MainViewTest, HighlightQueriesLookAtBothLists)
{
    AddAvailable({Alpha, Bravo, Charlie});
    AddSelected({Delta, Echo});
    struct Case {
        IdList available;
        IdList selected;
        int count;
        VariableId id;
        const char* text;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{}, {}, 0, -1, "", {}},
        {{Bravo}, {}, 1, Bravo, "bravo", {"bravo"}},
        {{}, {Echo}, 1, Echo, "Echo", {"Echo"}},
        {{Alpha, Charlie}, {}, 2, -1, "", {"Alpha", "Charlie"}},
        {{Charlie}, {Delta}, 2, -1, "", {"Charlie", "delta"}},
    };
    // HighlightedId and HighlightedText give a value only when exactly one row is highlighted
    // across both lists; otherwise -1 and an empty text. HighlightedTexts lists the available
    // list's highlights before the selected list's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Highlight(Available(), c.available);
        Highlight(Selected(), c.selected);
        EXPECT_EQ(c.count, view->CountHighlighted());
        EXPECT_EQ(c.id, view->HighlightedId());
        EXPECT_EQ(c.text, Utf8(view->HighlightedText()));
        const wxArrayString texts = view->HighlightedTexts();
        EXPECT_EQ(c.texts, std::vector<std::string>(texts.begin(), texts.end()));
        // FirstHighlighted looks at the one list it is given and answers -1 when none of its rows
        // is highlighted.
        EXPECT_EQ(c.available.empty() ? -1 : Available().RowOf(c.available[0]), view->FirstHighlighted(&Available()));
    }

    Highlight(Available(), {Alpha, Bravo});
    Highlight(Selected(), {Delta});
    // Only the available list is cleared, so delta's highlight is still counted.
    view->UnhighlightAvailable();
    EXPECT_EQ(1, view->CountHighlighted());
    view->UnhighlightSelected();
    EXPECT_EQ(0, view->CountHighlighted());
}

TEST_F(MainViewTest, RemoveClearAndMembership)
{
    AddAvailable({Alpha, Bravo});
    AddSelected({Charlie, Delta});
    EXPECT_TRUE(view->IsSelected(Charlie));
    EXPECT_FALSE(view->IsSelected(Alpha));

    view->RemoveVariable(Bravo);
    view->RemoveVariable(Delta);
    view->RemoveVariable(Golf);  // in neither list
    EXPECT_EQ((IdList{Alpha}), Ids(Available()));
    EXPECT_EQ((IdList{Charlie}), Ids(Selected()));
    EXPECT_FALSE(view->IsSelected(Delta));
    // The budget is still charged for Charlie and the removed delta: 3 registers, 17 free.
    EXPECT_EQ(17, FreeRegisterCount());  // removing does not touch the budget

    view->ClearAvailable();
    EXPECT_EQ(0, Available().RowCount());
    EXPECT_EQ((IdList{Charlie}), Ids(Selected()));
    EXPECT_EQ(17, FreeRegisterCount());

    // Refreshed here so that the check after ClearLists shows ClearLists resets the budget to 20
    // without refreshing the label.
    view->UpdateFreeLabel();
    view->ClearLists();
    EXPECT_EQ(0, Selected().RowCount());
    EXPECT_TRUE(view->GetSelectedIds().empty());
    EXPECT_EQ(20, FreeRegisterCount());
    EXPECT_EQ("Free: 17/20", Utf8(view->FreeLabel()->GetLabel()));  // until the next refresh

    // The lists take rows again after being emptied.
    AddAvailable({Delta, Alpha});
    EXPECT_EQ((IdList{Alpha, Delta}), Ids(Available()));
    // Delta, added first, still sorts after Alpha into row 1.
    EXPECT_EQ(1, Available().RowOf(Delta));
}

TEST_F(MainViewTest, ModelMenuItemsAndLabels)
{
    view->AddModelMenuItem("Aqua 6", 3, 5);
    view->AddModelMenuItem("Aqua 8", 5, 5);
    view->AddModelMenuItem("Brine 12", 7, 5);
    const wxMenuItemList& items = view->ModelsMenu()->GetMenuItems();
    ASSERT_EQ(3u, items.size());
    // Each item's id is ID_MODEL_BASE plus the model number given, not its position in the menu.
    const int ids[] = {ID_MODEL_BASE + 3, ID_MODEL_BASE + 5, ID_MODEL_BASE + 7};
    // Only the item whose number equals the third argument, 5, is checked, and its name fills
    // status field 2 and the available list's label.
    const bool checked[] = {false, true, false};
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        EXPECT_EQ(ids[i], item->GetId());
        EXPECT_EQ(wxITEM_RADIO, item->GetKind());
        EXPECT_EQ(checked[i], item->IsChecked());
        ++i;
    }
    EXPECT_EQ("Show variables for Brine 12", Utf8(items.back()->GetHelp()));
    EXPECT_EQ("Aqua 8", Utf8(view->GetStatusBar()->GetStatusText(2)));
    EXPECT_EQ("Available Variables for\nAqua 8", Utf8(view->AvailableLabel()->GetLabelText()));

    // SetModelLabel changes the status field and the list label together, without touching the
    // menu's check.
    view->SetModelLabel("Brine 12");
    EXPECT_EQ("Brine 12", Utf8(view->GetStatusBar()->GetStatusText(2)));
    EXPECT_EQ("Available Variables for\nBrine 12", Utf8(view->AvailableLabel()->GetLabelText()));

    view->SetDescription("- More than one variable selected -");
    EXPECT_EQ("- More than one variable selected -", Utf8(view->DescriptionText()->GetLabel()));
}
