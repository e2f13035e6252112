#pragma once
// Window tests of the main window built directly on a small fixture database, without start-up.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_window_test.h"
#include "vardb/var_database.h"
#include "varpick/list_drop_target.h"
#include "varpick/main_view.h"
#include "varpick/variable_list.h"

// The variables of the fixture database: id, title, size code (registers).
enum FixtureVariable : VariableId {
    Alpha = 101,    // "Alpha", s8 (1)
    Bravo = 102,    // "bravo", s32 (2)
    Charlie = 103,  // "Charlie", u32 (2)
    Delta = 104,    // "delta", u16 (1)
    Echo = 105,     // "Echo", s16 (1)
    Foxtrot = 106,  // "foxtrot", size code 20: not a Modbus type
    Untitled = 107, // "", s8 (1)
    Golf = 108,     // "Golf", size code 200, read as -56 (1)
    Hotel = 109,    // "hotel", u8 (1)
    AlphaUpper = 110,  // "ALPHA", s8 (1): equal to "Alpha" ignoring case
    Temperature = 111, // "Outdoor temp. BT1 (°C)", s16 (1)
    Wide1 = 121,    // "Wide 01" to "Wide 10": ten s32 (2 each)
};

// The rows of the fixture database: model 1 holds every variable, all loggable.
std::string FixtureRowsSql();

// Counts the register-change events that drops queue.
class RegistersChangedRecorder : public wxEvtHandler {
public:
    RegistersChangedRecorder();
    int count = 0;
    int lastId = -1;

private:
    void OnChanged(wxCommandEvent& event);
};

class MainViewTest : public AppWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the window with a new one.
    void Rebuild(bool showHiddenMenu);
    // The title of a fixture variable, as the application object shows it.
    wxString Title(VariableId id) const;
    void AddAvailable(const std::vector<VariableId>& ids);
    void AddSelected(const std::vector<VariableId>& ids);  // also takes their registers

    varpick::VariableList& Available() const { return *view->AvailableList(); }
    varpick::VariableList& Selected() const { return *view->SelectedList(); }

    static std::vector<std::string> Texts(const varpick::VariableList& list);
    static std::vector<VariableId> Ids(const varpick::VariableList& list);
    static std::vector<VariableId> HighlightedIds(const varpick::VariableList& list);
    // Highlights exactly these variables of the list.
    static void Highlight(varpick::VariableList& list, const std::vector<VariableId>& ids);

    std::unique_ptr<VarDatabase> db;
    RegistersChangedRecorder notify;
    varpick::MainView* view = nullptr;
};
