#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The player record is rewritten and flushed after every change, so one Save of a large record is
// the store's hot path.
void BM_SaveLargeRecord(benchmark::State& state) {
    const auto recordSize = static_cast<size_t>(state.range(0));
    std::string pattern = (fs::temp_directory_path() / "skyburst-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        auto store = sky::PrefStore::Open((fs::path(pattern) / "prefs.db").string());
        // A few ordinary keys next to the record, as in a real store.
        for (int i = 0; i < 40; ++i) store->SetInt("counter" + std::to_string(i), i);
        store->Save();
        std::string record(recordSize, 'r');
        char mark = 'a';
        for (auto _ : state) {
            record[recordSize / 2] = mark;  // a changed record each time, as the game writes
            mark = mark == 'z' ? 'a' : static_cast<char>(mark + 1);
            store->SetString("PlayerSaveData", record);
            if (!store->Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(recordSize));
    }
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_SaveLargeRecord)->Arg(50 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
