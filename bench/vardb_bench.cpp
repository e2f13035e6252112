// The variable database layer on the large generated database (tools/large_db.h): opening against the
// floor of reading the file and copying it once, unscrambling against memcpy, the check on opening that
// the schema computes nothing that is read, the list queries and Title for the largest model. Targets:
// opening within 1.5 times the floor; unscrambling at least half the speed of memcpy; the schema check
// no more than the opening's spread from run to run (a few percent). Run from a release build:
// build/bench/vardb_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/regular_file.h"
#include "tests/support/fixture_db.h"
#include "tools/db_pack.h"
#include "tools/large_db.h"
#include "vardb/schema_check.h"
#include "vardb/scramble.h"
#include "vardb/var_database.h"

namespace {

// The packed large database in a temporary folder, made once.
struct LargeDatabase {
    TempFolder folder;
    std::string path;
    std::size_t fileSize = 0;
    ModelNumber model = LargestModelNumber();

    LargeDatabase()
    {
        path = folder.File("vars.zerladb");
        std::string bytes, error;
        if (!PackDatabase(LargeDatabaseSql(), 2700, bytes, error)) {
            std::cerr << "cannot build the large database: " << error << "\n";
            std::exit(1);
        }
        WriteBytes(path, bytes);
        fileSize = bytes.size();
    }
};

LargeDatabase& Large()
{
    static LargeDatabase large;
    return large;
}

VarDatabase& Opened()
{
    static VarDatabase db(Large().path);
    return db;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The floor: the whole file read in one go into a new buffer, then copied once into another.
void BM_ReadAndCopyFloor(benchmark::State& state)
{
    const LargeDatabase& large = Large();
    for (auto _ : state) {
        FileHandle file = OpenRegularFile(large.path);
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
        std::unique_ptr<unsigned char, FreeDeleter> read(static_cast<unsigned char*>(std::malloc(large.fileSize)));
        const std::size_t got = std::fread(read.get(), 1, large.fileSize, file.get());
        file.reset();
        std::unique_ptr<unsigned char, FreeDeleter> copy(static_cast<unsigned char*>(std::malloc(got)));
        std::memcpy(copy.get(), read.get(), got);
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * large.fileSize));
}
BENCHMARK(BM_ReadAndCopyFloor)->Unit(benchmark::kMicrosecond);

// Opening: read, unscramble, deserialize (and the close at the end of each round).
void BM_Open(benchmark::State& state)
{
    const LargeDatabase& large = Large();
    for (auto _ : state) {
        VarDatabase db(large.path);
        benchmark::DoNotOptimize(db.IsOpen());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * large.fileSize));
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

// Opening and the first query (which reads the schema).
void BM_OpenAndFirstQuery(benchmark::State& state)
{
    const LargeDatabase& large = Large();
    for (auto _ : state) {
        VarDatabase db(large.path);
        benchmark::DoNotOptimize(db.FirstModelId());
    }
}
BENCHMARK(BM_OpenAndFirstQuery)->Unit(benchmark::kMicrosecond);

// The schema check alone (vardb/schema_check.h), on a connection to the unscrambled image whose schema
// is loaded, as the opening runs it.
void BM_SchemaCheck(benchmark::State& state)
{
    std::string image = ReadBytes(Large().path).substr(4);
    ScrambleBuffer(reinterpret_cast<unsigned char*>(image.data()), static_cast<std::uint32_t>(image.size()),
                   ScrambleKey, ScrambleKeyLength);
    sqlite3* connection = nullptr;
    sqlite3_open(":memory:", &connection);
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    std::memcpy(bytes, image.data(), image.size());
    sqlite3_deserialize(connection, "main", bytes, static_cast<sqlite3_int64>(image.size()),
                        static_cast<sqlite3_int64>(image.size()),
                        SQLITE_DESERIALIZE_READONLY | SQLITE_DESERIALIZE_FREEONCLOSE);
    sqlite3_exec(connection, "SELECT 1 FROM sqlite_schema", nullptr, nullptr, nullptr);  // loads the schema
    bool computesNothing = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(computesNothing = ReadsComputeNothing(connection));
    sqlite3_close(connection);
    if (!computesNothing)
        state.SkipWithError("the large database was refused");
}
BENCHMARK(BM_SchemaCheck)->Unit(benchmark::kMicrosecond);

std::vector<unsigned char> ImageSizedBuffer()
{
    std::vector<unsigned char> buffer(Large().fileSize - 4);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<unsigned char>(i * 131);
    return buffer;
}

void BM_Unscramble(benchmark::State& state)
{
    std::vector<unsigned char> buffer = ImageSizedBuffer();
    for (auto _ : state) {
        ScrambleBuffer(buffer.data(), static_cast<std::uint32_t>(buffer.size()), ScrambleKey, ScrambleKeyLength);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<unsigned char> source = ImageSizedBuffer();
    std::vector<unsigned char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

void FindLoggable(benchmark::State& state, const char* filter)
{
    const VarDatabase& db = Opened();
    std::vector<VariableId> ids;
    std::int32_t count = 0;
    for (auto _ : state) {
        count = db.FindLoggable(ids, Large().model, filter, MaxListedSizeCode);
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["listed"] = count;
}

void BM_FindLoggableEmptyFilter(benchmark::State& state)
{
    FindLoggable(state, "");
}
BENCHMARK(BM_FindLoggableEmptyFilter)->Unit(benchmark::kMicrosecond);

void BM_FindLoggableTextFilter(benchmark::State& state)
{
    FindLoggable(state, "pump");
}
BENCHMARK(BM_FindLoggableTextFilter)->Unit(benchmark::kMicrosecond);

// Title (two queries each) for every variable of the largest model, as a model switch shows them.
void BM_TitleForEveryVariable(benchmark::State& state)
{
    const VarDatabase& db = Opened();
    const auto count =
        static_cast<std::int32_t>(db.QueryInt("SELECT COUNT(*) FROM linkTable WHERE modelId = ?", {Large().model}, 0));
    const std::vector<VariableId> ids =
        db.QueryIntList("SELECT varId FROM linkTable WHERE modelId = ?", {Large().model}, count, 0);
    for (auto _ : state) {
        for (VariableId id : ids)
            benchmark::DoNotOptimize(db.Title(id));
    }
    state.counters["variables"] = static_cast<double>(ids.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ids.size()));
}
BENCHMARK(BM_TitleForEveryVariable)->Unit(benchmark::kMillisecond);

// The console report, then the two ratios of the targets.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Ratio("opening / read-and-copy floor", "BM_Open", "BM_ReadAndCopyFloor", "target at most 1.5");
        Ratio("unscrambling time / memcpy time", "BM_Unscramble", "BM_Memcpy", "target at most 2.0");
        Ratio("schema check / opening", "BM_SchemaCheck", "BM_Open", "target at most 0.02");
        std::cout << "file size: " << Large().fileSize << " bytes, largest model: " << Large().model << "\n";
    }

private:
    void Ratio(const char* what, const std::string& a, const std::string& b, const char* target)
    {
        if (seconds.count(a) && seconds.count(b) && seconds[b] > 0)
            std::cout << what << ": " << seconds[a] / seconds[b] << " (" << target << ")\n";
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
