/*
 * Draws the pickups of a level in one frame, saves the picture and checks that each shows bright
 * against the dark space. The presents, drumsticks, coin and gem are created through the game's
 * own spawner and templates, then stopped and set on fixed spots. Brightness reads the pixels
 * back, so a frame has to be drawn with the software renderer first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/AddForce.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/core/GameplayControl.h"
#include "game/scenes/HazardTemplates.h"
#include "game/waves/MoveInLine.h"
#include "tests/support/HazardFixture.h"

namespace {

// Every pickup look of a level side by side over the level's space, held still for the picture.
class DropLooksTest : public skytest::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        manager->SetMode(Game::Core::GameMode::Campaign);
        manager->SetLevel(0);
        engine->scenes().LoadScene("GameplayScene");
        Step(2);
        drops = ManageSpawPresent::Instance();
        ASSERT_NE(drops, nullptr);
        // Stops the timed presents, so that nothing extra falls into the picture during the wait.
        drops->StopSpawPresentOnBoss();
        // Past the level's opening banner.
        StepSeconds(4.0);
    }

    // The brightest pixel (sum of channels) of the last drawn frame around a world point.
    static float Brightness(sky::Vec3 world) {
        // Samples a square of 9 by 9 points, two pixels apart, and keeps the brightest, so a dark
        // detail at the very middle does not matter. Points that cannot be read are skipped; with
        // none readable the result is 0 and the check fails.
        const sky::Vec3 screen = sky::Camera::main()->WorldToScreenPoint(world);
        float best = 0.0f;
        for (int dy = -8; dy <= 8; dy += 2) {
            for (int dx = -8; dx <= 8; dx += 2) {
                sky::Color c;
                if (sky::Renderer::Get().ReadPixel(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy, c)) {
                    best = std::max(best, c.r + c.g + c.b);
                }
            }
        }
        return best;
    }

    static void Hold(AddForce* drumstick, sky::Vec3 at) {
        // Gravity goes first and the speed of the throw second; with either one left, the
        // drumstick would leave its spot in the next frame.
        drumstick->myRigibody->SetGravityScale(0.0f);
        drumstick->myRigibody->SetVelocity({0.0f, 0.0f});
        drumstick->transform()->SetPosition(at);
    }

    ManageSpawPresent* drops = nullptr;
};

TEST_F(DropLooksTest, PresentsDrumsticksCoinAndGemStandOutOfTheSpace) {
    std::vector<sky::Vec3> spots;
    for (int kind = 0; kind < ManageSpawPresent::kPresentKinds; ++kind) {
        // Three columns 1.6 apart and rows 1.2 apart, filled from the left. Kind 4 gets column 1
        // and row 1, which is (0, 2.0).
        const sky::Vec3 at{-1.6f + 1.6f * static_cast<float>(kind % 3), 3.2f - 1.2f * static_cast<float>(kind / 3), 0.0f};
        MoveInLine* present = drops->InstantPresent(kind, at);
        ASSERT_NE(present, nullptr) << "kind " << kind;
        // Clears the cool-down between presents, so it cannot hold back the next kind.
        drops->isDangRaQua = false;
        // A present moves at its own speed, so zero on both axes keeps it in place.
        present->ControlSpeed(0.0f, 0.0f);
        spots.push_back(at);
    }
    const sky::Vec3 small{-1.2f, -0.6f, 0.0f};
    const sky::Vec3 big{1.2f, -0.6f, 0.0f};
    AddForce* plain = drops->ThrowDrumstick(small, ManageSpawPresent::kKillDrumstickLook, false);
    AddForce* shower = drops->ThrowDrumstick(big, ManageSpawPresent::kBossDrumstickLook, false);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(shower, nullptr);
    const sky::Vec3 coinAt{-1.2f, -2.0f, 0.0f};
    const sky::Vec3 gemAt{1.2f, -2.0f, 0.0f};
    sky::GameObject* coin = sky::Instantiate(*sky::Templates::Get(HazardTemplates::kCoin), coinAt, sky::Quat::Identity());
    sky::GameObject* gem = sky::Instantiate(*sky::Templates::Get(HazardTemplates::kGem), gemAt, sky::Quat::Identity());
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gem, nullptr);
    coin->GetComponent<sky::Rigidbody2D>()->SetGravityScale(0.0f);
    // The new objects live through one frame before they are held. They may have moved in it, so
    // the positions are set again below.
    Step();
    // The fighter is out of the picture.
    Player()->transform()->SetPosition({20.0f, -3.0f, 0.0f});
    Hold(plain, small);
    Hold(shower, big);
    coin->GetComponent<sky::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    coin->transform()->SetPosition(coinAt);
    gem->transform()->SetPosition(gemAt);
    // The backend is switched before the step that draws, so the pixels read afterwards come from
    // this frame.
    engine->GetService<sky::Renderer>().UseSoftwareBackend();
    Step();
    Shot("pickups.png");
    // The presents' spots were collected as they were made; the other four are added for the same
    // check.
    spots.insert(spots.end(), {small, big, coinAt, gemAt});
    // The space is dark; each look is bright at its middle.
    for (const sky::Vec3& at : spots) EXPECT_GT(Brightness(at), 1.2f) << "at " << at.x << ", " << at.y;
}

}  // namespace
