// The running game measured as a player gets it, in one run side by side:
// - the densest real frame: a boss fight at Hell with the boss firing, the fighter at its top
//   weapon level in power mode and a full wave of live enemies on screen, in CPU time per frame
//   against the 16.7 ms frame budget (goal: at most 1 ms);
// - a whole campaign level played headless by the scripted test player, game time against real
//   time (goal: at least 500x), and the process's peak resident memory (goal: at most 150 MB).
// SKY_BENCH_BOSS picks the boss of the dense frame (default: the hen of level 20, whose volleys
// are pooled bullet objects; bench/pattern_boss_bench measures the pattern bosses).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/bullet/BulletPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTrack.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/data/DifficultType.h"
#include "game/player/MainShoot.h"
#include "game/player/PlayerController.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameScenes.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

constexpr int kWaveBodies = 40;
constexpr int kDefaultBoss = 4;

// The process's peak resident set so far, MB (VmHWM), or -1 where it cannot be read.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return -1.0;
}

int BenchBoss() {
    if (const char* text = std::getenv("SKY_BENCH_BOSS")) return std::atoi(text);
    return kDefaultBoss;
}

std::unique_ptr<sky::Engine> NewGame(uint64_t seed) {
    sky::EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = seed;
    auto engine = std::make_unique<sky::Engine>(cfg);
    sky::Log::SetMinLevel(sky::LogLevel::Error);
    RegisterGameScenes();
    EnsureKeptObjects();
    return engine;
}

// The boss fight at Hell in the middle of its attacks, with a wave that does not die beside it.
struct DenseFight {
    std::unique_ptr<sky::Engine> engine = NewGame(11);
    int boss = BenchBoss();

    DenseFight() {
        auto* manager = Game::Core::MGameManager::Instance();
        manager->SetMode(Game::Core::GameMode::Boss);
        manager->SetLevel(boss);
        manager->SetBossID(boss);
        manager->SetDifficult(Game::Data::DifficultType::Hell);
        engine->scenes().LoadScene("GameplayScene");
        // The fighter's entry and the boss's entry.
        engine->StepFrames(60 * 9);
        Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
        if (player != nullptr) {
            player->transform()->SetPosition({0.0f, -3.5f, 0.0f});
            for (MainShoot* weapon : player->gameObject()->GetComponentsInChildren<MainShoot>(true)) {
                weapon->SetBullet(20);
                weapon->Pow();
            }
        }
        // The boss and the wave take the fighter's fire without falling, so the frame stays full.
        for (Done_DestroyByContact* body : sky::FindObjectsOfType<Done_DestroyByContact>()) {
            if (body->isBoss) body->SetCurrentHealth(1.0e12f);
        }
        sky::Template* enemy = sky::Templates::Get(EnemyTemplates::kEnemy);
        for (int i = 0; enemy != nullptr && i < kWaveBodies; ++i) {
            const sky::Vec3 at{-2.5f + 0.55f * static_cast<float>(i % 10), 0.6f + 0.7f * static_cast<float>(i / 10), 0.0f};
            if (auto* body = Tovrin::Collection::ObjectPool::Spawn<Done_DestroyByContact>(enemy, at)) {
                body->SetCurrentHealth(1.0e12f);
            }
        }
        engine->StepFrames(240);
    }
};

void BM_DensestLevelFrame(benchmark::State& state) {
    DenseFight fight;
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    for (auto _ : state) {
        // The fighter is kept alive and in place: a hit would clear the screen of bullets.
        if (player != nullptr && !player->IsLive()) player->ActiveFighter();
        fight.engine->Step(false);
    }
    sky::BulletPool* pool = sky::BulletPool::Find();
    state.counters["boss"] = fight.boss;
    state.counters["pattern_bullets"] = pool != nullptr ? static_cast<double>(pool->LiveCount()) : 0.0;
    state.counters["objects"] = static_cast<double>(fight.engine->CountObjects());
    state.counters["budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK(BM_DensestLevelFrame)->Unit(benchmark::kMicrosecond);

// Campaign level 1 at Normal, loaded and started.
std::unique_ptr<sky::Engine> StartFirstLevel() {
    std::unique_ptr<sky::Engine> engine = NewGame(21);
    auto* manager = Game::Core::MGameManager::Instance();
    manager->SetMode(Game::Core::GameMode::Campaign);
    manager->SetLevel(0);
    manager->SetDifficult(Game::Data::DifficultType::Normal);
    engine->scenes().LoadScene("GameplayScene");
    return engine;
}

// Campaign level 1 at Normal from its start to its end. The scripted test player plays it once
// with its input recorded; the timed runs replay that track, so only the game is measured.
void BM_WholeCampaignLevel(benchmark::State& state) {
    sky::InputTrack track;
    {
        std::unique_ptr<sky::Engine> engine = StartFirstLevel();
        engine->Step();
        sky::Input::StartRecording();
        skytest::ScriptedPlayer player(*engine);
        player.PlayUntilTheLevelEnds(20 * 60.0);
        track = sky::Input::StopRecording();
    }
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    double loadSeconds = 0.0;
    int won = 0;
    for (auto _ : state) {
        std::unique_ptr<sky::Engine> engine = StartFirstLevel();
        // The scene's loading is its own figure (the loading screen covers it); the level's clock
        // starts with its first frame of play.
        const auto loadStart = std::chrono::steady_clock::now();
        engine->Step();
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
        sky::Input::PlayTrack(track);
        const long long first = engine->time().frame;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 20 * 60 && !skytest::ScriptedPlayer::Ended(); ++i) engine->Step(false);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(engine->time().frame - first) / 60.0;
        won += Game::Core::MGameManager::Instance()->State() == Game::Core::GameState::Win ? 1 : 0;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["speedup_x"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    state.counters["won"] = won;
    state.counters["load_ms"] = 1000.0 * loadSeconds / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = PeakResidentMb();
}
BENCHMARK(BM_WholeCampaignLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
