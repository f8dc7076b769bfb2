#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Shield.h"
#include "game/data/AchievementType.h"
#include "game/save/PlayerSave.h"
#include "game/core/GameplayControl.h"
#include "game/player/PlayerController.h"
#include "game/scenes/HazardTemplates.h"
#include "game/waves/MoveInLine.h"
#include "tests/support/GameplaySceneFixture.h"

namespace skytest {

// The gameplay scene with a wave in play, and helpers to place the fighter, fire enemy eggs and
// keep screenshots (in SKY_SHOT_DIR when set, else in a temporary folder removed afterwards).
class HazardTest : public GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        // A long-time player: no first-kill power present (the P booster's mark is 0 without it).
        Game::Save::PlayerSave::Instance()->Achievement_SetProgess(Game::Data::AchievementType::KillEnemy, 1000);
    }
    void TearDown() override {
        GameplaySceneTest::TearDown();
        std::error_code ec;
        if (!m_keep && !m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }

    // Level `level` with its first wave's bodies out.
    void StartWithBodies(int level = 0) {
        StartLevel(level);
        ASSERT_TRUE(WaitForBodies(8.0));
    }

    static Game::Core::PlayerController* Player() { return Game::Core::PlayerController::Instance(); }

    // The fighter alive at a spot, with its hit circle on (no shield).
    static void PlaceFighter(sky::Vec3 at) {
        Game::Core::PlayerController* player = Player();
        player->ActiveFighter();
        // Its entry flight is over too.
        sky::Tweens::KillTweensOf(player->gameObject(), true);
        player->transform()->SetPosition(at);
        // The spawn shield is over.
        if (Shield* shield = player->GetShield()) shield->Default();
        for (sky::CircleCollider2D* c : player->gameObject()->GetComponentsInChildren<sky::CircleCollider2D>(true)) {
            if (c->tag() == "Player") c->SetEnabled(true);
        }
    }

    // The fighter holds its fire, so the wave's bodies stay for the test.
    static void HoldFire() {
        if (auto* level = Game::Core::GameplayControl::Instance()) level->Turn_Off_Fire();
    }

    // An enemy egg out of the pool at a spot with a velocity.
    static MoveInLine* Egg(sky::Vec3 at, sky::Vec2 velocity) {
        sky::GameObject* object =
            Tovrin::Collection::ObjectPool::Spawn(sky::Templates::Get(HazardTemplates::kEggBullet), at, sky::Quat::Identity());
        auto* egg = object != nullptr ? object->GetComponent<MoveInLine>() : nullptr;
        if (egg == nullptr) return nullptr;
        egg->ControlSpeed(velocity.x, velocity.y);
        egg->RunIMethorInGame();
        return egg;
    }

    std::string Shot(const std::string& name) {
        if (m_dir.empty()) {
            const char* keep = std::getenv("SKY_SHOT_DIR");
            m_keep = keep != nullptr;
            m_dir = m_keep ? std::filesystem::path(keep)
                           : std::filesystem::temp_directory_path() / ("sky_hazard_shots_" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_dir);
        }
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        return path;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

}  // namespace skytest
