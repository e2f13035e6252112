// Each user action of Varpick on the data layer, on a real database and on hostile ones, with the time
// it takes and the memory it needs:
//   <action>/<db>   the action's queries as Varpick runs them, without the window: Open (the handle
//                   alone), StartUp (the handle, then the stored model's variables with their titles
//                   and the Models menu), Switch (the model's variables with their titles), Highlight
//                   (the Information box of the variable with the most choices), Save (the "LOG.SET"
//                   entries of the first 20 listed variables and the file) and Export (the CSV file).
// <db> is the demo database, the large generated one (tools/large_db.h), a hostile file
// (tests/support/hostile_images.h), or a file at the size limit (AtTheSizeLimit: mostly blobs;
// DenseAtTheSizeLimit: rows as small and many as this program's database has, the most work for the
// check on opening; about half a minute to build) or over it (OverTheSizeLimit, sparse); those three
// are opened and started only.
// Each round runs in a fresh process of this program: the time is the action's alone (the open before
// it is not counted, except in Open and StartUp), peak_MB the process's peak resident memory (about
// 8 MB of it the program itself), budget_% the part of its work budget the action used (for Open: the
// check's budget of that image), time_% the part of its time limit its queries took (not for Open). The real databases run 5 repetitions of 10 rounds; their _min line is
// the one to compare.
// Targets: on the real databases no slower than before the action budgets; every hostile action
// within a few seconds at a memory of a small multiple of the file.
// Linux only. Run from a release build: build/bench/database_actions_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"
#include "tests/support/hostile_images.h"
#include "tests/support/non_regular_files.h"
#include "tools/db_pack.h"
#include "tools/large_db.h"
#include "vardb/db_file_header.h"
#include "vardb/var_database.h"
#include "varpick/csv_export.h"
#include "varpick/log_setup.h"
#include "varpick/variable_info.h"

namespace {

constexpr DatabaseVersion Version = 2700;

struct Database {
    std::string path;
    ModelNumber model = 1;  // the model the actions show
};

// The packed databases in a temporary folder, each made on its first use (in the parent process).
class Databases {
public:
    Databases()
    {
        Add("Demo", 1, [] { return PackedSql(SchemaSql() + ReadBytes(ZERLA_SOURCE_DIR "/resources/demo_data.sql")); });
        Add("Large", LargestModelNumber(), [] { return PackedSql(LargeDatabaseSql()); });
        for (const HostileImage& hostile : HostileImages())
            Add(hostile.name, 1, [make = hostile.make] { return PackImage(make(), Version); });
        Place("AtTheSizeLimit",
              [](const std::string& path) { return WriteValidDatabaseOfImageSize(path, MaxImageBytes, Version); });
        Place("DenseAtTheSizeLimit", [](const std::string& path) {
            return WriteValidDatabaseOfImageSize(path, MaxImageBytes, Version, true);
        });
        Place("OverTheSizeLimit", [](const std::string& path) {
            WriteSparseFile(path, VersionPrefixLength + MaxImageBytes + 1);
            return true;
        });
    }

    const Database& Get(const std::string& name)
    {
        Entry& entry = entries.at(name);
        if (entry.database.path.empty()) {
            entry.database.path = folder.File(name + ".zerladb");
            if (!entry.make(entry.database.path)) {
                std::cerr << "cannot build the database " << name << "\n";
                std::exit(1);
            }
        }
        return entry.database;
    }

private:
    struct Entry {
        Database database;
        std::function<bool(const std::string&)> make;
    };

    static std::string PackedSql(const std::string& sql)
    {
        std::string bytes, error;
        if (!PackDatabase(sql, Version, bytes, error)) {
            std::cerr << "cannot build a database: " << error << "\n";
            std::exit(1);
        }
        return bytes;
    }

    // A database whose bytes bytes() gives, shown at model.
    void Add(const std::string& name, ModelNumber model, std::function<std::string()> bytes)
    {
        entries[name] = {{std::string(), model}, [bytes](const std::string& path) {
                             WriteBytes(path, bytes());
                             return true;
                         }};
    }

    // A database that make writes straight to its path (shown at model 1).
    void Place(const std::string& name, std::function<bool(const std::string&)> make)
    {
        entries[name] = {{std::string(), 1}, std::move(make)};
    }

    TempFolder folder;
    std::map<std::string, Entry> entries;
};

Databases& AllDatabases()
{
    static Databases databases;
    return databases;
}

// The model's loggable and writable variables with their titles, as the available list gets them.
std::vector<VariableId> ListModel(const VarDatabase& db, ModelNumber model)
{
    std::vector<VariableId> loggable, setable;
    db.FindLoggable(loggable, model, "", MaxListedSizeCode);
    db.FindSetable(setable, model, "", MaxListedSizeCode);
    for (const auto* ids : {&loggable, &setable})
        for (VariableId id : *ids)
            benchmark::DoNotOptimize(db.Title(id));
    loggable.insert(loggable.end(), setable.begin(), setable.end());
    return loggable;
}

void StartUp(const VarDatabase& db, ModelNumber model)
{
    const VarDatabase::Action action(db);
    if (!db.ModelExists(model))
        model = db.FirstModelId();
    ListModel(db, model);
    std::vector<ModelNumber> models;
    db.ModelIds(models);
    for (ModelNumber listed : models)
        benchmark::DoNotOptimize(db.ModelName(listed));
}

void Switch(const VarDatabase& db, ModelNumber model)
{
    const VarDatabase::Action action(db);
    if (db.ModelExists(model))
        ListModel(db, model);
    benchmark::DoNotOptimize(db.ModelName(model));
}

void Highlight(const VarDatabase& db, ModelNumber)
{
    // The variable with the most choices: the Information box's worst case.
    const auto id = static_cast<VariableId>(
        db.QueryInt("SELECT id FROM choices GROUP BY id ORDER BY COUNT(*) DESC LIMIT 1", {}, 0));
    benchmark::DoNotOptimize(varpick::DescribeHighlighted(db, 1, id));
}

void Save(const VarDatabase& db, ModelNumber model)
{
    std::vector<VariableId> listed;
    db.FindAny(listed, model, "", MaxListedSizeCode);
    listed.resize(std::min<std::size_t>(listed.size(), 20));
    const varpick::LogSetupEntries entries = varpick::BuildLogSetupEntries(db, listed, true);
    TempFolder folder;
    varpick::WriteLogSetup(folder.File(varpick::LogSetupFileName), entries.ids, entries.names, entries.divisors,
                           static_cast<int>(entries.ids.size()), db.Version(), false);
}

void Export(const VarDatabase& db, ModelNumber model)
{
    TempFolder folder;
    varpick::ExportVariablesCsv(folder.File("export.csv"), "", model, db);
}

using Action = std::function<void(const VarDatabase&, ModelNumber)>;

struct NamedAction {
    const char* name;
    Action run;     // none for Open
    bool timeOpen;  // the open before the action is part of its time
};

const NamedAction Actions[] = {
    {"Open", nullptr, true},    {"StartUp", StartUp, true}, {"Switch", Switch, false},
    {"Highlight", Highlight, false}, {"Save", Save, false},  {"Export", Export, false},
};

// One round, in a fresh process of this program: "--round ACTION PATH MODEL" opens the database at
// PATH, runs the action on MODEL and prints its seconds, its peak resident memory in MB and the parts
// of its work budget and of its time limit it used, in percent.
int RunRound(const std::string& actionName, const std::string& path, ModelNumber model)
{
    const NamedAction* action = nullptr;
    for (const NamedAction& named : Actions)
        if (actionName == named.name)
            action = &named;
    if (!action)
        return 2;
    auto start = std::chrono::steady_clock::now();
    double used = 0;
    double timeUsed = 0;
    {
        VarDatabase db(path);
        if (!action->timeOpen)
            start = std::chrono::steady_clock::now();
        if (action->run) {
            action->run(db, model);
            used = 100.0 * db.ActionTicksUsed() / VarDatabase::MaxActionTicks;
            timeUsed = 100.0 * std::chrono::duration<double>(db.ActionTimeUsed()).count() /
                       std::chrono::duration<double>(VarDatabase::MaxActionTime).count();
        } else {
            const auto imageBytes = std::filesystem::file_size(path) - VersionPrefixLength;
            used = 100.0 * db.CheckTicksUsed() / VarDatabase::CheckTickLimit(imageBytes);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct rusage own {};
    getrusage(RUSAGE_SELF, &own);
    std::printf("%.9f %.3f %.4f %.4f\n", seconds, static_cast<double>(own.ru_maxrss) / 1024.0, used, timeUsed);
    return 0;
}

std::string& ProgramPath()
{
    static std::string path;
    return path;
}

// Runs each round in a fresh process of this program, so that no round shares memory, caches or
// allocator state with the benchmark or with another round.
void RunInChild(benchmark::State& state, const std::string& name, const std::string& action)
{
    const Database& database = AllDatabases().Get(name);
    const std::string command = "'" + ProgramPath() + "' --round " + action + " '" + database.path + "' " +
                                std::to_string(database.model);
    double peakMb = 0;
    double budgetPercent = 0;
    double timePercent = 0;
    for (auto _ : state) {
        double seconds = 0, mb = 0, used = 0, timeUsed = 0;
        std::FILE* round = popen(command.c_str(), "r");
        const bool read = round && std::fscanf(round, "%lf %lf %lf %lf", &seconds, &mb, &used, &timeUsed) == 4;
        if (!round || pclose(round) != 0 || !read) {
            state.SkipWithError("the round failed");
            return;
        }
        state.SetIterationTime(seconds);
        peakMb = std::max(peakMb, mb);
        budgetPercent = std::max(budgetPercent, used);
        timePercent = std::max(timePercent, timeUsed);
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["budget_%"] = budgetPercent;
    if (action != "Open")
        state.counters["time_%"] = timePercent;
}

void RegisterAll()
{
    std::vector<std::string> names = {"Demo", "Large"};
    for (const HostileImage& hostile : HostileImages())
        names.emplace_back(hostile.name);
    for (const NamedAction& action : Actions) {
        std::vector<std::string> databases = names;
        if (action.timeOpen)
            databases.insert(databases.end(), {"AtTheSizeLimit", "DenseAtTheSizeLimit", "OverTheSizeLimit"});
        for (const std::string& name : databases) {
            const bool real = name == "Demo" || name == "Large";
            auto* benchmark = benchmark::RegisterBenchmark(
                (std::string(action.name) + "/" + name).c_str(),
                [name, action = std::string(action.name)](benchmark::State& state) { RunInChild(state, name, action); });
            benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
            if (real) {
                benchmark->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
                    "min", [](const std::vector<double>& values) {
                        return *std::min_element(values.begin(), values.end());
                    });
            } else {
                benchmark->Iterations(1);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--round")
        return RunRound(argv[2], argv[3], std::atoi(argv[4]));
    ProgramPath() = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
