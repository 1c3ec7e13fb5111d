// Cost of the preferences store: every SQLite set is a committed write, every get a lookup in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

constexpr int kKeys = 10000;

class ScratchDatabase {
public:
    ScratchDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "serolin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchDatabase() {
        engine::Prefs::Use(nullptr);  // close before removing the files
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Path() const { return dir_ + "/prefs.sqlite3"; }

private:
    std::string dir_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("level_" + std::to_string(i) + "_stars");
    return keys;
}

// One iteration is one SetInt, i.e. one autocommitted INSERT in WAL mode.
void BM_SqliteSetInt(benchmark::State& state) {
    const auto keys = Keys();
    ScratchDatabase scratch;
    engine::Prefs::Use(engine::MakeSqlitePrefs(scratch.Path()));
    size_t i = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt)->Iterations(kKeys)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    const auto keys = Keys();
    ScratchDatabase scratch;
    engine::Prefs::Use(engine::MakeSqlitePrefs(scratch.Path()));
    for (int k = 0; k < kKeys; ++k) engine::Prefs::SetInt(keys[static_cast<size_t>(k)], k);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[i % keys.size()], -1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt)->Repetitions(5)->Unit(benchmark::kNanosecond);

// Baseline: what the same set costs without the disk.
void BM_MemorySetInt(benchmark::State& state) {
    const auto keys = Keys();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    size_t i = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_MemorySetInt)->Iterations(kKeys)->Repetitions(5)->Unit(benchmark::kNanosecond);

}  // namespace
