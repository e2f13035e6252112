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
// check on opening) or over it (OverTheSizeLimit, sparse); those three are opened and started only. Each round runs in a child process of its own: the time is the
// action's alone (the open before it is not counted, except in Open and StartUp), peak_MB the child's
// peak resident memory and added_MB what the child added to what it inherited (about 30 MB); budget_%
// is the part of its work budget the action used (for Open: the check's budget of that image). The
// real databases run 5 repetitions of 10 rounds; their _min line is the one to compare. Building the
// dense file at the size limit takes about half a minute before the first result.
// Targets: on the real databases nothing slower than before the action budgets; every hostile action
// within a few seconds at a memory of a small multiple of the file.
// Linux only (fork). Run from a release build: build/bench/database_actions_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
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
#include "tests/support/special_files.h"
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

// The packed databases in a temporary folder, made once before any child starts.
struct Databases {
    TempFolder folder;
    std::map<std::string, Database> byName;

    Databases()
    {
        Add("Demo", PackedSql(SchemaSql() + ReadBytes(ZERLA_SOURCE_DIR "/resources/demo_data.sql")), 1);
        Add("Large", PackedSql(LargeDatabaseSql()), LargestModelNumber());
        for (const HostileImage& hostile : HostileImages())
            Add(hostile.name, PackImage(hostile.make(), Version), 1);
        Place("AtTheSizeLimit", [](const std::string& path) {
            return WriteValidDatabaseOfImageSize(path, MaxImageBytes, Version);
        });
        Place("DenseAtTheSizeLimit", [](const std::string& path) {
            return WriteValidDatabaseOfImageSize(path, MaxImageBytes, Version, true);
        });
        Place("OverTheSizeLimit", [](const std::string& path) {
            WriteSparseFile(path, VersionPrefixLength + MaxImageBytes + 1);
            return true;
        });
    }

    // A database written by make straight to its path.
    void Place(const std::string& name, const std::function<bool(const std::string&)>& make)
    {
        Database& database = byName[name];
        database.path = folder.File(name + ".zerladb");
        if (!make(database.path)) {
            std::cerr << "cannot build the database " << name << "\n";
            std::exit(1);
        }
    }

    static std::string PackedSql(const std::string& sql)
    {
        std::string bytes, error;
        if (!PackDatabase(sql, Version, bytes, error)) {
            std::cerr << "cannot build a database: " << error << "\n";
            std::exit(1);
        }
        return bytes;
    }

    void Add(const std::string& name, const std::string& bytes, ModelNumber model)
    {
        Database& database = byName[name];
        database.path = folder.File(name + ".zerladb");
        database.model = model;
        WriteBytes(database.path, bytes);
    }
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
    benchmark::DoNotOptimize(DescribeHighlighted(db, 1, id));
}

void Save(const VarDatabase& db, ModelNumber model)
{
    std::vector<VariableId> listed;
    db.FindAny(listed, model, "", MaxListedSizeCode);
    listed.resize(std::min<std::size_t>(listed.size(), 20));
    const LogSetupEntries entries = BuildLogSetupEntries(db, listed, true);
    TempFolder folder;
    WriteLogSetup(folder.File(LogSetupFileName), entries.ids, entries.names, entries.divisors,
                  static_cast<int>(entries.ids.size()), db.Version(), false);
}

void Export(const VarDatabase& db, ModelNumber model)
{
    TempFolder folder;
    ExportVariablesCsv(folder.File("export.csv"), "", model, db);
}

// The resident memory of this process now, in KB.
long ResidentKb()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

using Action = std::function<void(const VarDatabase&, ModelNumber)>;

// One round in a child process: the child opens the database (timed only for the actions Open and
// StartUp), runs the action and sends its seconds through a pipe; the parent takes the child's peak
// resident memory from wait4.
void RunInChild(benchmark::State& state, const std::string& name, bool timeOpen, const Action& action)
{
    const Database& database = AllDatabases().byName.at(name);
    double peakMb = 0;
    double addedMb = 0;
    double budgetPercent = 0;
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const long inheritedKb = ResidentKb();
            auto start = std::chrono::steady_clock::now();
            double used = 0;
            {
                VarDatabase db(database.path);
                if (!timeOpen)
                    start = std::chrono::steady_clock::now();
                if (action) {
                    action(db, database.model);
                    used = 100.0 * db.ActionTicksUsed() / VarDatabase::MaxActionTicks;
                } else {
                    const auto imageBytes = std::filesystem::file_size(database.path) - VersionPrefixLength;
                    used = 100.0 * db.CheckTicksUsed() / VarDatabase::CheckTickLimit(imageBytes);
                }
            }
            struct rusage own {};
            getrusage(RUSAGE_SELF, &own);
            const double sent[3] = {
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                static_cast<double>(own.ru_maxrss - inheritedKb) / 1024.0, used};
            const ssize_t written = write(channel[1], sent, sizeof sent);
            _exit(written == sizeof sent ? 0 : 1);
        }
        close(channel[1]);
        double received[3] = {0, 0, 0};
        const ssize_t got = read(channel[0], received, sizeof received);
        close(channel[0]);
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        if (got != sizeof received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(received[0]);
        peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);
        addedMb = std::max(addedMb, received[1]);
        budgetPercent = std::max(budgetPercent, received[2]);
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["added_MB"] = addedMb;
    state.counters["budget_%"] = budgetPercent;
}

void RegisterAll()
{
    const std::pair<const char*, Action> actions[] = {
        {"Open", nullptr},   {"StartUp", StartUp}, {"Switch", Switch},
        {"Highlight", Highlight}, {"Save", Save},  {"Export", Export},
    };
    std::vector<std::string> names = {"Demo", "Large"};
    for (const HostileImage& hostile : HostileImages())
        names.emplace_back(hostile.name);
    for (const auto& [action, run] : actions) {
        const bool timeOpen = run == nullptr || std::string(action) == "StartUp";
        std::vector<std::string> databases = names;
        if (timeOpen)
            databases.insert(databases.end(), {"AtTheSizeLimit", "DenseAtTheSizeLimit", "OverTheSizeLimit"});
        for (const std::string& name : databases) {
            const bool real = name == "Demo" || name == "Large";
            auto* benchmark = benchmark::RegisterBenchmark((std::string(action) + "/" + name).c_str(),
                                                           [name, timeOpen, run = run](benchmark::State& state) {
                                                               RunInChild(state, name, timeOpen, run);
                                                           });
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AllDatabases();  // made before the first child, which would otherwise make them for itself
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
