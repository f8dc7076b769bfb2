#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Shield.h"
#include "game/player/PlayerController.h"
#include "tests/game/bosses/BossSceneFixture.h"

namespace skytest {

inline bool Drawn(const sky::Ref<sky::LineRenderer>& line) { return line && line->positionCount() == 2; }

inline float LengthOf(const sky::LineRenderer& line) {
    return sky::Vec2::Distance(line.GetPosition(0).XY(), line.GetPosition(1).XY());
}

// A mini-boss fight with the clock counted from the frame its script started, the fighter kept
// out of the way unless a test places it, and screenshots kept in SKY_SHOT_DIR when it is set.
class MiniBossTest : public BossSceneTest {
protected:
    void TearDown() override {
        BossSceneTest::TearDown();
        std::error_code ec;
        if (!m_keep && !m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }

    template <class T>
    T* Start(int id) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr) << "boss " << id << " has its own script";
        if (boss == nullptr) return nullptr;
        for (int i = 0; i < 900 && !boss->isCanbeStop; ++i) {
            KeepTheFighterAside();
            Step();
        }
        EXPECT_TRUE(boss->isCanbeStop);
        m_frame = 0;
        return boss;
    }

    // Steps to `seconds` after the script started, the fighter kept out of the way.
    void At(double seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60.0));
        for (; m_frame < target; ++m_frame) {
            KeepTheFighterAside();
            Step();
        }
    }

    static Game::Core::PlayerController* Player() { return Game::Core::PlayerController::Instance(); }
    static bool FighterDown() { return !Player()->gameObject()->activeSelf(); }
    // The fighter alive at a spot, with its hit circle on and no shield.
    static void PlaceFighter(sky::Vec3 at) {
        Game::Core::PlayerController* player = Player();
        if (!player->gameObject()->activeSelf()) player->ActiveFighter();
        sky::Tweens::KillTweensOf(player->gameObject(), true);
        player->transform()->SetPosition(at);
        if (Shield* shield = player->GetShield()) shield->Default();
        for (sky::CircleCollider2D* c : player->gameObject()->GetComponentsInChildren<sky::CircleCollider2D>(true)) {
            if (c->tag() == "Player") c->SetEnabled(true);
        }
    }

    std::string Shot(const std::string& name) {
        if (m_dir.empty()) {
            const char* keep = std::getenv("SKY_SHOT_DIR");
            m_keep = keep != nullptr;
            m_dir = m_keep ? std::filesystem::path(keep)
                           : std::filesystem::temp_directory_path() / ("sky_laser_boss_shots_" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_dir);
        }
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        return path;
    }

    int m_frame = 0;
    std::filesystem::path m_dir;
    bool m_keep = false;
};

}  // namespace skytest
