/*
 * Plays waves and a boss fight to a settled moment, checks where the bodies are and saves pictures
 * of the scene for a person to look at. The contact sheet takes another path: it resets the runner
 * and places dressed enemies from the templates in a grid. The pictures go through Shot, which
 * relies on the folder that SetUp has made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/NameCreep.h"
#include "game/scenes/EnemyTemplates.h"
#include "engine/ui/Text.h"
#include "game/waves/BOSS.h"
#include "game/waves/Controler_Alpha.h"
#include "game/waves/EnemyLook.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

// Screenshots go to SKY_SHOT_DIR when it is set (and stay there for a look), else to a
// temporary folder that is removed afterwards.
class WaveScreenshotTest : public skytest::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        const char* keep = std::getenv("SKY_SHOT_DIR");
        m_keep = keep != nullptr;
        // The process id in the temporary folder's name keeps test runs that go on at the same
        // time from deleting each other's pictures.
        m_dir = m_keep ? std::filesystem::path(keep)
                       : std::filesystem::temp_directory_path() / ("sky_wave_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        GameplaySceneTest::TearDown();
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        if (!m_keep) std::filesystem::remove_all(m_dir, ec);
    }
    std::string Shot(const std::string& name) {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

TEST_F(WaveScreenshotTest, AWaveInPlayFillsTheUpperScreenWithItsRows) {
    StartLevel(3);
    ASSERT_TRUE(WaitForBodies(6.0));
    EXPECT_EQ(Runner()->titleText->myText->text(), "WAVE 1/5");
    Shot("wave_title.png");
    StepSeconds(6.5);
    // Every body is in view, in the upper part of the screen, once the fly-in is over.
    int seen = 0;
    for (Done_DestroyByContact* body : Alive()) {
        const sky::Vec3 p = body->transform()->position();
        // The bounds are strict, so a body at x = 2.8 is not counted. Comparing the count with the
        // wave's size shows in a failure how many bodies were out of view.
        seen += (p.x > -2.8f && p.x < 2.8f && p.y > -1.5f && p.y < 5.0f) ? 1 : 0;
    }
    EXPECT_EQ(seen, static_cast<int>(Alive().size()));
    Alive().front()->TakeDamage(1.0e6f);
    // Six frames are a tenth of a second, so the picture is taken just after the hit.
    Step(6);
    Shot("wave_in_play.png");
}

TEST_F(WaveScreenshotTest, ABossComesDownToItsRestingHeight) {
    StartLevel(3, Game::Core::GameMode::Boss);
    ASSERT_TRUE(WaitForBodies(6.0));
    StepSeconds(4.5);
    ASSERT_EQ(Alive().size(), 1u);
    const sky::Vec3 p = Alive().front()->transform()->position();
    // The expected height is read from a default WaveBoss, so this check follows a change to that
    // default.
    EXPECT_NEAR(p.y, BOSS::WaveBoss{}.y, 0.01f);
    EXPECT_LT(std::abs(p.x), BOSS::kSwayX);
    Shot("boss_in_play.png");
}

TEST_F(WaveScreenshotTest, ContactSheetOfEveryEnemyKindAndSkinWithTheEggAndTheChick) {
    StartLevel(0);
    // Without this reset the level's first wave would still be due while the sheet is put
    // together.
    Runner()->Default();
    sky::Camera::main()->SetOrthographicSize(9.0f);
    static constexpr const char* kSkins[] = {"default", "blue", "yellow", "green", "purple", "red"};
    sky::Template* enemy = sky::Templates::Get(EnemyTemplates::kEnemy);
    ASSERT_NE(enemy, nullptr);
    const float left = -4.2f;
    const float top = 8.0f;
    for (int kind = 0; kind < Game::Data::kNameCreepCount; ++kind) {
        for (int s = 0; s < 6; ++s) {
            sky::GameObject* body = sky::Instantiate(*enemy);
            // Column 0 is left to the row's label, hence s + 1: the six skins stand at x from
            // -2.75 to 4.5. Each kind is a row 1.25 lower than the one before.
            body->transform()->SetPosition({left + 1.45f * static_cast<float>(s + 1), top - 1.25f * kind, 0.0f});
            body->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
            auto* skeleton = body->GetComponent<Done_DestroyByContact>()->Skeleton();
            ASSERT_NE(skeleton, nullptr);
            EnemyLook::Dress(*skeleton, static_cast<Game::Data::NameCreep>(kind), kSkins[s], "idle");
            EXPECT_TRUE(skeleton->IsValid());
        }
        sky::GameObject* label = sky::GameObject::Create("Label");
        label->transform()->SetPosition({left, top - 1.25f * kind, 0.0f});
        auto* text = label->AddComponent<sky::TextMesh>();
        text->SetText(std::to_string(kind));
        text->SetFontSize(40);
    }
    // The chick an egg hatches, at its in-play size, beside a hit-flashing chicken.
    sky::GameObject* chick = sky::Instantiate(*sky::Templates::Get(EnemyTemplates::kChick));
    // Row 13 lies at y = 8 - 16.25 = -8.25. It is free only while there are at most 13 kinds,
    // numbered 0 to 12; one more would be drawn over the chick.
    chick->transform()->SetPosition({-2.0f, top - 1.25f * 13.0f, 0.0f});
    chick->transform()->SetLocalScale({0.58f, 0.58f, 1.0f});
    sky::GameObject* hit = sky::Instantiate(*enemy);
    hit->transform()->SetPosition({0.0f, top - 1.25f * 13.0f, 0.0f});
    hit->GetComponent<Done_DestroyByContact>()->SetTakeDamageAnimation();
    Step(3);
    Shot("enemy_contact_sheet.png");
}

}  // namespace
