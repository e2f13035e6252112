// What the check of a loaded image costs, and what hostile images cost beside a real database:
//   OpenAlone/<db>       read, unscramble, deserialize and load the schema, as the handle did before
//                        it checked images (raw SQLite calls, the same settings otherwise);
//   OpenAndCheck/<db>    VarDatabase's constructor: the same plus the schema load under its own limit
//                        and PRAGMA quick_check;
//   StartUpQueries/<db>  the constructor and the queries of Varpick's start-up: the stored model,
//                        its loggable and writable variables with their titles, the Models menu.
// <db> is the demo database, the large generated one (tools/large_db.h) or a hostile image
// (tests/support/hostile_images.h). Targets: the check a small part of start-up (a few milliseconds
// on the large database, where Varpick takes about a second to show its window); every hostile
// image's start-up queries within a second.
// Run from a release build: build/bench/hostile_db_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"
#include "tests/support/hostile_images.h"
#include "tools/db_pack.h"
#include "tools/large_db.h"
#include "vardb/db_file_header.h"
#include "vardb/scramble.h"
#include "vardb/var_database.h"

namespace {

// The packed databases in a temporary folder, made once.
struct Databases {
    TempFolder folder;
    std::map<std::string, std::string> paths;  // by name

    Databases()
    {
        Add("Demo", PackedSql(SchemaSql() + ReadBytes(ZERLA_SOURCE_DIR "/resources/demo_data.sql")));
        Add("Large", PackedSql(LargeDatabaseSql()));
        for (const HostileImage& hostile : HostileImages())
            Add(hostile.name, PackImage(hostile.make(), 2700));
    }

    static std::string PackedSql(const std::string& sql)
    {
        std::string bytes, error;
        if (!PackDatabase(sql, 2700, bytes, error)) {
            std::cerr << "cannot build a database: " << error << "\n";
            std::exit(1);
        }
        return bytes;
    }

    void Add(const std::string& name, const std::string& bytes)
    {
        paths[name] = folder.File(name + ".zerladb");
        WriteBytes(paths[name], bytes);
    }
};

const std::string& PathOf(const std::string& name)
{
    static Databases databases;
    return databases.paths.at(name);
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

void BM_OpenAlone(benchmark::State& state, const std::string& name)
{
    const std::string& path = PathOf(name);
    for (auto _ : state) {
        std::string bytes = ReadBytes(path);
        const auto length = static_cast<std::uint32_t>(bytes.size() - VersionPrefixLength);
        auto* image = static_cast<unsigned char*>(sqlite3_malloc64(length));
        std::copy(bytes.begin() + VersionPrefixLength, bytes.end(), image);
        ScrambleBuffer(image, length, ScrambleKey, ScrambleKeyLength);
        sqlite3* raw = nullptr;
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READONLY, nullptr);
        std::unique_ptr<sqlite3, Closer> db(raw);
        sqlite3_deserialize(raw, "main", image, length, length,
                            SQLITE_DESERIALIZE_READONLY | SQLITE_DESERIALIZE_FREEONCLOSE);
        benchmark::DoNotOptimize(sqlite3_exec(raw, "SELECT 1 FROM sqlite_schema LIMIT 0", nullptr, nullptr, nullptr));
    }
}

void BM_OpenAndCheck(benchmark::State& state, const std::string& name)
{
    const std::string& path = PathOf(name);
    for (auto _ : state) {
        VarDatabase db(path);
        benchmark::DoNotOptimize(db.IsOpen());
    }
}

void BM_StartUpQueries(benchmark::State& state, const std::string& name)
{
    const std::string& path = PathOf(name);
    for (auto _ : state) {
        VarDatabase db(path);
        ModelNumber model = 1;
        if (!db.ModelExists(model))
            model = db.FirstModelId();
        std::vector<VariableId> loggable, setable;
        db.FindLoggable(loggable, model, "", MaxListedSizeCode);
        db.FindSetable(setable, model, "", MaxListedSizeCode);
        for (const auto* ids : {&loggable, &setable})
            for (VariableId id : *ids)
                benchmark::DoNotOptimize(db.Title(id));
        std::vector<ModelNumber> models;
        db.ModelIds(models);
        for (ModelNumber listed : models)
            benchmark::DoNotOptimize(db.ModelName(listed));
    }
}

void RegisterAll()
{
    for (const char* name : {"Demo", "Large"}) {
        benchmark::RegisterBenchmark((std::string("OpenAlone/") + name).c_str(), BM_OpenAlone, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("OpenAndCheck/") + name).c_str(), BM_OpenAndCheck, name)
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<std::string> names = {"Demo", "Large"};
    for (const HostileImage& hostile : HostileImages())
        names.emplace_back(hostile.name);
    for (const std::string& name : names)
        benchmark::RegisterBenchmark(("StartUpQueries/" + name).c_str(), BM_StartUpQueries, name)
            ->Unit(benchmark::kMillisecond);
}

// The console report, then what the check adds to the open and the slowest start-up beside the demo's.
class CheckReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* name : {"Demo", "Large"}) {
            const double alone = ms[std::string("OpenAlone/") + name];
            const double checked = ms[std::string("OpenAndCheck/") + name];
            if (alone > 0)
                std::printf("%s: the check adds %.2f ms to an open of %.2f ms (%.0f %%)\n", name, checked - alone,
                            alone, 100 * (checked - alone) / alone);
        }
        std::string worst;
        for (const auto& [benchmark, time] : ms)
            if (benchmark.rfind("StartUpQueries/", 0) == 0 && (worst.empty() || time > ms[worst]))
                worst = benchmark;
        if (!worst.empty() && ms["StartUpQueries/Demo"] > 0)
            std::printf("slowest start-up: %s, %.1f ms, %.1f times the demo database's\n", worst.c_str(), ms[worst],
                        ms[worst] / ms["StartUpQueries/Demo"]);
    }

private:
    std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterAll();
    CheckReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
