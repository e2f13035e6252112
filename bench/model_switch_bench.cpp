// Varpick's model switch and start-up on the large generated database (tools/large_db.h), beside the
// database work alone:
//   ModelSwitch          Controller::OnModelSelected for the 6,000-variable model, from the menu event to
//                        the thawed window (another model is shown before each switch);
//   ModelSwitchQueries   the same queries without the window: ModelExists, ListLoggable, FindSetable with
//                        the empty filter, Title of every variable once, ModelName;
//   StartUp              Controller::OnInit up to the shown window, with that model stored in "pref.set";
//   StartUpQueries       opening the database and the queries of the start-up without the window.
// Targets: the list filling costs no more than the database work; a switch under 100 ms.
// Run from a release build under a display: xvfb-run -a build/bench/model_switch_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include "tests/support/fixture_db.h"
#include "tools/db_pack.h"
#include "tools/large_db.h"
#include "vardb/var_database.h"
#include "varpick/controller.h"
#include "varpick/main_view.h"
#include "varpick/variable_list.h"
#include "wxcommon/program_folder.h"

namespace {

// A program folder with the packed large database, made once.
struct LargeFolder {
    TempFolder folder;
    std::string database;
    ModelNumber largest = LargestModelNumber();
    ModelNumber other = -1;  // the model shown before each switch

    LargeFolder()
    {
        database = folder.File("vars.zerladb");
        std::string bytes, error;
        if (!PackDatabase(LargeDatabaseSql(), 2700, bytes, error)) {
            std::cerr << "cannot build the large database: " << error << "\n";
            std::exit(1);
        }
        WriteBytes(database, bytes);
        VarDatabase db(database);
        std::vector<ModelNumber> models;
        db.ModelIds(models);
        for (ModelNumber model : models)
            if (model != largest && db.ModelName(model)) {
                other = model;
                break;
            }
        SetProgramFolderForTesting(wxString::FromUTF8(folder.Path()));
    }
};

LargeFolder& Large()
{
    static LargeFolder large;
    return large;
}

varpick::Controller& App()
{
    return *static_cast<varpick::Controller*>(wxApp::GetInstance());
}

// The application object started on the large folder, as the program starts.
void StartApp()
{
    if (!App().OnInit()) {
        std::cerr << "start-up failed\n";
        std::exit(1);
    }
}

void StopApp()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    wxTheApp->ProcessIdle();
    App().OnExit();
}

void SwitchTo(ModelNumber model)
{
    wxCommandEvent event(wxEVT_MENU, App().Frame()->ModelMenuItemId(model).value_or(wxID_NONE));
    App().ProcessEvent(event);
}

// The queries that fill the available list of a model: the loggable, then the writable variables, and
// the title of each variable once (a variable already listed is not asked again).
std::size_t ListQueries(const VarDatabase& db, ModelNumber model, bool filtered)
{
    std::unordered_set<VariableId> listed;
    std::vector<VariableId> ids;
    std::size_t titles = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0)
            filtered ? db.FindLoggable(ids, model, "", MaxListedSizeCode) : db.ListLoggable(ids, model, MaxListedSizeCode);
        else
            db.FindSetable(ids, model, "", MaxListedSizeCode);
        for (VariableId id : ids)
            if (listed.insert(id).second)
                titles += db.Title(id).has_value();
    }
    return titles;
}

// The database work of a switch: what OnModelSelected asks the database.
std::size_t SwitchQueries(const VarDatabase& db, ModelNumber model)
{
    if (!db.ModelExists(model))
        return 0;
    return ListQueries(db, model, false) + db.ModelName(model).has_value();
}

void ModelSwitch(benchmark::State& state)
{
    StartApp();
    for (auto _ : state) {
        state.PauseTiming();
        SwitchTo(Large().other);
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
        SwitchTo(Large().largest);
    }
    state.counters["listed"] = static_cast<double>(App().Frame()->AvailableList()->RowCount());
    StopApp();
}
BENCHMARK(ModelSwitch)->Unit(benchmark::kMillisecond);

void ModelSwitchQueries(benchmark::State& state)
{
    VarDatabase db(Large().database);
    std::size_t titles = 0;
    for (auto _ : state)
        titles = SwitchQueries(db, Large().largest);
    state.counters["titles"] = static_cast<double>(titles);
}
BENCHMARK(ModelSwitchQueries)->Unit(benchmark::kMillisecond);

void StartUp(benchmark::State& state)
{
    WriteBytes(Large().folder.File("pref.set"), std::to_string(Large().largest) + "\r\n");
    for (auto _ : state) {
        StartApp();
        state.PauseTiming();
        StopApp();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

void StartUpQueries(benchmark::State& state)
{
    for (auto _ : state) {
        VarDatabase db(Large().database);
        const ModelNumber model = Large().largest;
        std::size_t titles = db.ModelExists(model) ? 1 : 0;
        titles += ListQueries(db, model, true);
        std::vector<ModelNumber> models;
        db.ModelIds(models);
        for (ModelNumber m : models)
            titles += db.ModelName(m).has_value();
        benchmark::DoNotOptimize(titles);
    }
}
BENCHMARK(StartUpQueries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new varpick::Controller);
    if (!wxEntryStart(argc, argv)) {
        std::cerr << "cannot start the toolkit (is there a display?)\n";
        return 1;
    }
    wxLog::EnableLogging(false);
    Large();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
