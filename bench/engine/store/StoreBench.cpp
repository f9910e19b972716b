// What an analytics record costs the frame that writes it (the level-start report), and what the
// next Save costs with a level's worth of buffered records and keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

const Engine::Store::OutboxRecord kRecord{"progression", "progression", "start", "Zelmaron Analytics_LevelStarted_7",
                                          12.5};

fs::path FreshFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

void BM_OutboxRecordInAFrame(benchmark::State& state) {
    const fs::path dir = FreshFolder("skein-bench-outbox");
    {
        Engine::Store::KeyValueStore store(dir);
        for (auto _ : state) store.AppendOutbox(kRecord);
        store.Save();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OutboxRecordInAFrame)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A scene load: two keys and two records reach the database in one transaction.
void BM_SaveAtALoad(benchmark::State& state) {
    const fs::path dir = FreshFolder("skein-bench-save");
    {
        Engine::Store::KeyValueStore store(dir);
        int level = 0;
        for (auto _ : state) {
            store.SetInt("level", ++level);
            store.SetInt("counter", level);
            store.AppendOutbox(kRecord);
            store.AppendOutbox(kRecord);
            store.Save();
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAtALoad)->Iterations(500)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
