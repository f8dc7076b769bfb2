#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/bullet/BulletPool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/data/DifficultType.h"
#include "game/data/FighterType.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ShotFolder.h"

namespace {

using Game::Core::GameMode;

// A level played by the scripted player at Normal, as a player who reached it plays it: the
// levels before passed and the fighter upgraded at the campaign's pace.
class LevelRun {
public:
    LevelRun(GameMode mode, int level) {
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 2000 + static_cast<uint64_t>(level);
        m_engine = std::make_unique<sky::Engine>(cfg);
        RegisterGameScenes();
        EnsureKeptObjects();
        auto* save = Game::Save::PlayerSave::Instance();
        for (int before = 0; before < std::max(level, 1); ++before)
            save->Level_SetState(before, Game::Data::DifficultType::Normal, false);
        const int campaignLevel = mode == GameMode::Boss ? 4 * level + 3 : level;
        save->Fighter_Upgrade(Game::Data::FighterType::Fighter1, std::min(15, campaignLevel / 3),
                              std::min(15, campaignLevel / 4), 0);
        auto* manager = Game::Core::MGameManager::Instance();
        manager->SetMode(mode);
        manager->SetLevel(level);
        if (mode == GameMode::Boss) manager->SetBossID(level);
        manager->SetDifficult(Game::Data::DifficultType::Normal);
        m_engine->scenes().LoadScene("GameplayScene");
        m_engine->Step();
        m_player = std::make_unique<skytest::ScriptedPlayer>(*m_engine);
    }

    // One frame of play; false once the level has ended.
    bool Frame() {
        if (skytest::ScriptedPlayer::Ended()) return false;
        m_player->Frame();
        return true;
    }

    // How much flies on screen while the fighter does: the enemy bodies, rocks and bullets, as the
    // number of distinct spots they take (bodies stacked in one egg count once); -1 while the
    // fighter is away.
    static int Busy() {
        auto* fighter = Game::Core::PlayerController::Instance();
        auto* manager = Game::Core::MGameManager::Instance();
        if (fighter == nullptr || !fighter->IsLive() || manager == nullptr ||
            manager->State() != Game::Core::GameState::Playing)
            return -1;
        std::set<std::pair<int, int>> spots;
        auto take = [&spots](sky::Vec2 p) {
            if (OnScreen(p)) spots.insert({static_cast<int>(std::floor(p.x / 0.3f)), static_cast<int>(std::floor(p.y / 0.3f))});
        };
        const int mask = sky::Physics2D::LayerMask({Game::Core::Layers::kEnemy, Game::Core::Layers::kEnemyBullet});
        for (sky::Collider2D* collider : sky::Physics2D::OverlapCircleAll({0.0f, 0.0f}, 6.0f, mask)) {
            if (collider == nullptr || !collider->enabled() || !collider->gameObject()->activeInHierarchy()) continue;
            take(collider->transform()->position().XY());
        }
        if (sky::BulletPool* pool = sky::BulletPool::Find()) {
            pool->ForEachLive([&](const sky::Bullet& bullet, sky::BulletHandle) { take(bullet.position); });
        }
        return static_cast<int>(spots.size());
    }

    static bool OnScreen(sky::Vec2 p) { return std::abs(p.x) < 2.85f && std::abs(p.y) < 5.0f; }

    int frame() const { return m_player->tally().frames; }

private:
    std::unique_ptr<sky::Engine> m_engine;
    std::unique_ptr<skytest::ScriptedPlayer> m_player;
};

struct ShotCase {
    GameMode mode;
    int level;  // 0-based
    const char* name;
};

// Five levels from across the game, each pictured at its busiest moment: found in one play, then
// played again with the same seed up to that frame and drawn at 1080x1920.
const ShotCase kShots[] = {
    {GameMode::Campaign, 2, "campaign03"},  {GameMode::Campaign, 10, "campaign11"},
    {GameMode::Campaign, 22, "campaign23"}, {GameMode::Campaign, 40, "campaign41"},
    {GameMode::Boss, 6, "boss07"},
};

// How long each level is watched for its busiest moment.
constexpr int kWatchFrames = 150 * 60;

class BusiestMomentShotTest : public testing::TestWithParam<ShotCase> {};

TEST_P(BusiestMomentShotTest, TheBusiestMomentIsDrawnWithTheFighterOnScreen) {
    const ShotCase shot = GetParam();
    int busiest = -1;
    int busiestFrame = -1;
    {
        LevelRun run(shot.mode, shot.level);
        while (run.frame() < kWatchFrames && run.Frame()) {
            const int busy = LevelRun::Busy();
            if (busy > busiest) {
                busiest = busy;
                busiestFrame = run.frame();
            }
        }
    }
    ASSERT_GT(busiest, 5) << shot.name << ": hardly anything ever flies on screen";

    skytest::ShotFolder folder("busiest_moment_shots");
    LevelRun again(shot.mode, shot.level);
    while (again.frame() < busiestFrame && again.Frame()) {
    }
    // The same seed and the same fingers play the same level.
    EXPECT_EQ(LevelRun::Busy(), busiest) << shot.name << " at frame " << busiestFrame;
    auto* fighter = Game::Core::PlayerController::Instance();
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->IsLive());
    EXPECT_TRUE(LevelRun::OnScreen(fighter->CurrentPosition().XY()));
    const std::filesystem::path path = folder.dir / (std::string(shot.name) + "_busiest.png");
    ASSERT_TRUE(sky::Renderer::Get().SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

INSTANTIATE_TEST_SUITE_P(FiveLevels, BusiestMomentShotTest, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
