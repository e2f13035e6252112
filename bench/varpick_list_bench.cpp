// The two variable lists of Varpick's main window with 600, 2,000 and 6,000 variables:
//   FillAvailable   the lists emptied, then every variable added to the available list by
//                   MainView::AddAvailable in an order unrelated to their titles, as the database
//                   lists them, and the window's idle update that follows;
//   MoveTwenty      20 highlighted variables, spread over the available list, moved to the selected
//                   list by MainView::SelectHighlighted (and moved back outside the timing).
// Targets: both grow linearly with the number of variables (no step scans the list per variable);
// filling 6,000 takes under 20 ms.
// Run from a release build under a display: xvfb-run -a build/bench/varpick_list_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/support/fixture_db.h"
#include "vardb/var_database.h"
#include "varpick/main_view.h"
#include "varpick/register_budget.h"
#include "varpick/variable_list.h"
#include "wxcommon/text8.h"

namespace {

constexpr int Moved = 20;

// A database of count variables of one model, with titles in an order unrelated to their ids, and
// the window on it, made once per count.
struct Lists {
    TempFolder folder;
    std::unique_ptr<VarDatabase> db;
    varpick::MainView* view = nullptr;
    std::vector<std::pair<wxString, VariableId>> variables;  // in id order

    explicit Lists(int count)
    {
        std::string sql = "INSERT INTO models VALUES (1, 'Bench model');\n";
        std::uint32_t seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const VariableId id = 40000 + i;
            const std::string title = std::string(i % 3 == 0 ? "Supply" : i % 3 == 1 ? "return" : "Brine") +
                                      " temp. BT" + std::to_string(seed % 100000) + (i % 2 ? " avg." : "");
            sql += "INSERT INTO vars VALUES (" + std::to_string(id) + ", 'N', '" + title +
                   "', '', '', '', 1, 10, 0, 100, 0, 2, 0, 0, 1);\n";
            sql += "INSERT INTO linkTable VALUES (" + std::to_string(id) + ", 1);\n";
        }
        WritePackedDatabase(folder.File("vars.zerladb"), sql);
        db = std::make_unique<VarDatabase>(folder.File("vars.zerladb"));
        for (int i = 0; i < count; ++i)
            variables.emplace_back(FromBytes(db->Title(40000 + i).value_or(std::string())), 40000 + i);
        view = new varpick::MainView(nullptr, db.get(), false, "Varpick", wxDefaultPosition, wxSize(600, 500));
        view->Show();
        wxTheApp->ProcessIdle();
    }

    void Fill()
    {
        view->ClearLists();
        for (const auto& [title, id] : variables)
            view->AddAvailable(title, id);
    }
};

Lists& ListsOf(int count)
{
    static std::map<int, std::unique_ptr<Lists>> made;
    auto& lists = made[count];
    if (!lists)
        lists = std::make_unique<Lists>(count);
    return *lists;
}

void FillAvailable(benchmark::State& state)
{
    Lists& lists = ListsOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lists.Fill();
        wxTheApp->ProcessIdle();
    }
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = static_cast<double>(lists.view->AvailableList()->RowCount());
}
BENCHMARK(FillAvailable)->Arg(600)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void MoveTwenty(benchmark::State& state)
{
    Lists& lists = ListsOf(static_cast<int>(state.range(0)));
    lists.Fill();
    varpick::VariableList& available = *lists.view->AvailableList();
    for (auto _ : state) {
        state.PauseTiming();
        const long step = available.RowCount() / Moved;
        for (int i = 0; i < Moved; ++i)
            available.SetItemState(i * step, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        state.ResumeTiming();
        lists.view->SelectHighlighted();
        state.PauseTiming();
        if (lists.view->SelectedList()->RowCount() != Moved || varpick::FreeRegisterCount() < 0) {
            state.SkipWithError("the variables did not move");
            break;
        }
        lists.view->SelectedList()->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        lists.view->DeselectHighlighted();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(MoveTwenty)->Arg(600)->Arg(2000)->Arg(6000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::cerr << "cannot start the toolkit (is there a display?)\n";
        return 1;
    }
    wxLog::EnableLogging(false);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
