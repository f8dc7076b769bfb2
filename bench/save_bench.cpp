#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"

// What the player's saves cost on a real file store: durable flushes (each a full fsync) and time
// for a launch with its quit, and for one reward operation that grants ten items. Run with
// SKY_RESOURCES pointing at the resources folder so the saves find their authored defaults, and
// TMPDIR on a real disk (a RAM folder makes every fsync free).
//
// Release, ext4, a shared 8-helper machine (flushes per operation, wall time):
//                          every save flushed     one flush per operation
//   first launch + quit    14 flushes, 7.4 ms     1 flush, 2.5-3.0 ms
//   relaunch + quit         3 flushes, 2.4 ms     1 flush, 1.4-2.1 ms
//   grant of ten items     14 flushes, 6.4 ms     1 flush, 1.8 ms

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "skyburst-savebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

std::unique_ptr<sky::Engine> HeadlessEngine() {
    sky::EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = 7;
    return std::make_unique<sky::Engine>(cfg);
}

// One launch, one frame, then the quit: the saves object goes and the executable's last Save runs.
void LaunchAndQuit() {
    auto engine = HeadlessEngine();
    sky::GameObject* saves = Game::Save::CreateSaveObject();
    engine->StepFrames(1);
    sky::GameObject::Destroy(saves);
    engine->StepFrames(1);
    sky::PrefStore::Current().Save();
}

// Launches on an empty store (every record created) when `state.range(0)` is 0, else on the
// store a first launch left (every record loaded).
void BM_LaunchAndQuit(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Error);
    const bool again = state.range(0) != 0;
    uint64_t flushes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder folder;
        auto store = sky::PrefStore::Open((fs::path(folder.path) / "prefs.db").string());
        sky::PrefStore::SetCurrent(store.get());
        if (again) LaunchAndQuit();
        const uint64_t before = store->CommitCount();
        state.ResumeTiming();

        LaunchAndQuit();

        state.PauseTiming();
        flushes += store->CommitCount() - before;
        sky::PrefStore::SetCurrent(nullptr);
        store.reset();
        state.ResumeTiming();
    }
    state.counters["flushes"] = benchmark::Counter(static_cast<double>(flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaunchAndQuit)->ArgName("relaunch")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// One reward of ten items (a shop pack or a lucky box) granted to a launched player.
void BM_GrantTenItems(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Error);
    using Game::Data::ItemType;
    using Game::Data::ItemValue;
    TempFolder folder;
    auto store = sky::PrefStore::Open((fs::path(folder.path) / "prefs.db").string());
    sky::PrefStore::SetCurrent(store.get());
    {
        auto engine = HeadlessEngine();
        Game::Save::CreateSaveObject();
        engine->StepFrames(1);
        Game::Save::PlayerSave* player = Game::Save::PlayerSave::Instance();
        const std::vector<ItemValue> pack = {
            {ItemType::Coin, 500},       {ItemType::Gem, 20},          {ItemType::VipPoint, 5},
            {ItemType::B, 1},            {ItemType::P, 1},             {ItemType::Heart, 1},
            {ItemType::Rocket, 1},       {ItemType::Shield, 1},        {ItemType::BoxNormal, 1},
            {ItemType::EndlessTicket, 1}};
        const uint64_t before = store->CommitCount();
        for (auto _ : state) player->EarnGifts(pack, false);
        state.counters["flushes"] = benchmark::Counter(static_cast<double>(store->CommitCount() - before),
                                                       benchmark::Counter::kAvgIterations);
    }
    sky::PrefStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GrantTenItems)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
