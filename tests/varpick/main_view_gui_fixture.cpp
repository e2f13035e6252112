/*
 * Builds a main window over a small packed fixture database so window tests can run without the
 * application's start-up, and gives helpers that fill and read its two lists. SetUp resets the
 * register budget, writes and opens the database, then calls Rebuild; TearDown resets the budget
 * again so reservations made in one test do not reach the next. Rebuild passes the recorder to
 * each new window, so register-change events land in its counter. AddSelected reserves registers
 * as it adds rows, keeping the budget in step with the selected list.
 */
#include "tests/varpick/main_view_gui_fixture.h"

#include <algorithm>

#include "varpick/register_budget.h"
#include "wxcommon/text8.h"

// Ten "Wide" variables are appended; indexes below 9 get a leading zero, so index 8 is "Wide 09"
// and index 9 is "Wide 10".
std::string FixtureRowsSql()
{
    struct Var {
        VariableId id;
        std::string title;
        int size;
    };
    std::vector<Var> vars = {
        {Alpha, "Alpha", 1},     {Bravo, "bravo", 4}, {Charlie, "Charlie", 8}, {Delta, "delta", 6},
        {Echo, "Echo", 2},       {Foxtrot, "foxtrot", 20}, {Untitled, "", 1}, {Golf, "Golf", 200},
        {Hotel, "hotel", 5},     {AlphaUpper, "ALPHA", 1}, {Temperature, "Outdoor temp. BT1 (\xC2\xB0" "C)", 2},
    };
    for (int i = 0; i < 10; ++i)
        vars.push_back({Wide1 + i, "Wide " + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), 4});
    std::string sql = "INSERT INTO models VALUES (1, 'Test model');\n";
    for (const Var& v : vars) {
        // Each row gets the name "N" plus its id, the same info, description and unit, and its
        // size code; every variable is linked to model 1.
        sql += "INSERT INTO vars VALUES (" + std::to_string(v.id) + ", 'N" + std::to_string(v.id) + "', '" + v.title +
               "', 'Info', 'Desc', 'K', 1, 10, 0, 100, 0, " + std::to_string(v.size) + ", 0, 0, 1);\n";
        sql += "INSERT INTO linkTable VALUES (" + std::to_string(v.id) + ", 1);\n";
    }
    return sql;
}

RegistersChangedRecorder::RegistersChangedRecorder()
{
    // Bound once here, so each register-change event reaching this handler is counted.
    Bind(varpick::EVT_REGISTERS_CHANGED, &RegistersChangedRecorder::OnChanged, this);
}

void RegistersChangedRecorder::OnChanged(wxCommandEvent& event)
{
    ++count;
    lastId = event.GetId();
}

void MainViewTest::SetUp()
{
    AppWindowTest::SetUp();
    // Starting from a reset budget lets the free label begin at its full count.
    varpick::ResetRegisters();
    WritePackedDatabase(folder.File("vars.zerladb"), FixtureRowsSql());
    db = std::make_unique<VarDatabase>(folder.File("vars.zerladb"));
    ASSERT_TRUE(db->IsOpen());
    Rebuild(false);
}

void MainViewTest::TearDown()
{
    AppWindowTest::TearDown();
    varpick::ResetRegisters();
}

void MainViewTest::Rebuild(bool showHiddenMenu)
{
    // Destroying a top-level window is deferred by wxWidgets; yielding lets the old window go
    // before the new one is made.
    if (view)
        view->Destroy();
    YieldUI(10);
    view = new varpick::MainView(&notify, db.get(), showHiddenMenu, "Varpick", wxDefaultPosition, wxSize(600, 500));
    view->Show();
    YieldUI();
}

wxString MainViewTest::Title(VariableId id) const
{
    // An id without a title shows as an empty string.
    return FromBytes(db->Title(id).value_or(std::string()));
}

void MainViewTest::AddAvailable(const std::vector<VariableId>& ids)
{
    for (VariableId id : ids)
        view->AddAvailable(Title(id), id);
}

void MainViewTest::AddSelected(const std::vector<VariableId>& ids)
{
    for (VariableId id : ids) {
        view->AddSelected(Title(id), id);
        varpick::ReserveRegisters(varpick::NarrowSizeCode(db->VarSizeCode(id)));
    }
}

std::vector<std::string> MainViewTest::Texts(const varpick::VariableList& list)
{
    std::vector<std::string> texts;
    for (long row = 0; row < list.RowCount(); ++row)
        texts.push_back(Utf8(list.RowText(row)));
    return texts;
}

std::vector<VariableId> MainViewTest::Ids(const varpick::VariableList& list)
{
    std::vector<VariableId> ids;
    for (long row = 0; row < list.RowCount(); ++row)
        ids.push_back(list.RowId(row));
    return ids;
}

std::vector<VariableId> MainViewTest::HighlightedIds(const varpick::VariableList& list)
{
    return list.HighlightedIds();
}

void MainViewTest::Highlight(varpick::VariableList& list, const std::vector<VariableId>& ids)
{
    for (long row = 0; row < list.RowCount(); ++row) {
        // Every row is set or cleared, so a highlight left from earlier on a row not in ids is
        // removed.
        const bool on = std::find(ids.begin(), ids.end(), list.RowId(row)) != ids.end();
        list.SetItemState(row, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
}
