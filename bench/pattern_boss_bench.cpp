// A pattern boss at Hell in the real gameplay scene, headless: the boss flies in, opens fire and
// runs its list for a while, then every iteration is one whole engine frame of the fight (its shot
// controller, the shots emitting, the bullet pool moving and testing every bullet, the rest of the
// scene). The fighter is parked off to the side so nothing of its own is in play and it never dies;
// the boss's aimed shots still follow it. Counters: bullets alive per frame, bullets fired per
// frame and the frame's CPU time (median over the run). One run per boss id; the densest list is
// the one with the most bullets alive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/bosses/BaseBoss.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/player/MainShoot.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameScenes.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

namespace {

using Game::Core::GameMode;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ParkFighter() {
    auto* fighter = Game::Core::PlayerController::Instance();
    if (fighter == nullptr) return;
    if (!fighter->gameObject()->activeSelf()) fighter->ActiveFighter();
    fighter->transform()->SetPosition({20.0f, -3.0f, 0.0f});
    if (auto* level = Game::Core::GameplayControl::Instance()) level->Turn_Off_Fire();
}

BaseBoss* BossScript() {
    WaveManager* runner = WaveManager::Instance();
    InfoWave* spawner = runner != nullptr ? runner->InforWave() : nullptr;
    if (spawner == nullptr) return nullptr;
    for (const auto& handle : spawner->ListDone) {
        Done_DestroyByContact* body = handle.get();
        if (body == nullptr || !body->isBoss || body->ID_BOSS < 0 || body->ID_BOSS >= Done_DestroyByContact::kBossScriptCount)
            continue;
        return dynamic_cast<BaseBoss*>(body->bossScripts[static_cast<size_t>(body->ID_BOSS)].get());
    }
    return nullptr;
}

void BM_PatternBossAtHell(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    sky::EngineConfig config;
    config.headless = true;
    config.seed = 20261226u;
    auto engine = std::make_unique<sky::Engine>(config);
    Game::Save::CreateSaveObject();
    Game::Save::PlayerSave::Instance()->SetTutorialStartGame(true);
    sky::GameObject* managerObject = sky::GameObject::Create("MGameManager");
    auto* manager = managerObject->AddComponent<Game::Core::MGameManager>();
    sky::DontDestroyOnLoad(managerObject);
    RegisterGameScenes();
    manager->SetMode(GameMode::Boss);
    manager->SetLevel(id);
    manager->SetBossID(id);
    manager->SetDifficult(Game::Data::DifficultType::Hell);
    engine->scenes().LoadScene("GameplayScene");
    engine->StepFrames(2);
    if (WaveManager::Instance() == nullptr || Game::Core::PlayerController::Instance() == nullptr) {
        state.SkipWithError("no gameplay scene");
        return;
    }
    for (MainShoot* weapon : Game::Core::PlayerController::Instance()->gameObject()->GetComponentsInChildren<MainShoot>(true))
        weapon->SetEnabled(false);
    manager->SetState(Game::Core::GameState::Playing);
    WaveManager::Instance()->Default();
    WaveManager::Instance()->SetupWave(GameMode::Boss);
    // The entry, then ten seconds of fire so the screen is as full as the list gets.
    BaseBoss* boss = nullptr;
    for (int frame = 0; frame < 60 * 30 && (boss == nullptr || !boss->isCanbeStop); ++frame) {
        ParkFighter();
        engine->Step();
        boss = BossScript();
    }
    if (boss == nullptr || !boss->isCanbeStop || boss->dokho != 2) {
        state.SkipWithError("the boss did not start at Hell");
        return;
    }
    for (int frame = 0; frame < 600; ++frame) {
        ParkFighter();
        engine->Step();
    }
    sky::BulletPool& pool = sky::BulletPool::Get();
    std::vector<double> frames;
    double live = 0.0;
    size_t most = 0;
    const uint64_t firedBefore = pool.spawnedTotal();
    for (auto _ : state) {
        ParkFighter();
        const double start = ThreadSeconds();
        engine->Step();
        frames.push_back(ThreadSeconds() - start);
        live += static_cast<double>(pool.LiveCount());
        most = std::max(most, pool.LiveCount());
    }
    const double n = static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    state.counters["bullets_alive"] = live / n;
    state.counters["bullets_alive_most"] = static_cast<double>(most);
    state.counters["bullets_fired_per_frame"] = static_cast<double>(pool.spawnedTotal() - firedBefore) / n;
    state.counters["frame_ms_median"] = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_ms_p99"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1000.0;
}

// Ten seconds of the fight per boss.
BENCHMARK(BM_PatternBossAtHell)->DenseRange(5, 15)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
