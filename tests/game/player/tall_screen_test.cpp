#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;

// A taller phone: the play area narrows with the screen so the fighter never leaves the view.
class TallScreenTest : public PlayerTest {
protected:
    void SetUp() override { Boot(1080, 2340); }
};

TEST_F(TallScreenTest, TheDragClampStaysInsideANarrowerView) {
    Player()->ActiveFighter();
    Player()->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    Step();
    Drag(0, {0.0f, -2.0f}, {{-6.0f, -9.0f}});
    const float halfView = sky::Camera::main()->orthographicSize() * 1080.0f / 2340.0f;
    const float x = Player()->CurrentPosition().x;
    EXPECT_NEAR(x, -2.7f * 1080.0f * 1.7778f / 2340.0f, 1e-3f);
    EXPECT_GT(x, -halfView) << "the fighter stays on screen";
    EXPECT_NEAR(Player()->CurrentPosition().y, -4.7f, 1e-4f);
    // The offset is still kept after the border.
    Touch(0, {-5.0f, -8.0f}, sky::Input::TouchAction::Move);
    Step();
    EXPECT_NEAR(Player()->CurrentPosition().x, -2.7f * 1080.0f * 1.7778f / 2340.0f, 1e-3f);
    Touch(0, {1.0f, 0.0f}, sky::Input::TouchAction::Move);
    Step();
    EXPECT_NEAR(Player()->CurrentPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(Player()->CurrentPosition().y, 0.0f, 1e-3f);
}

}  // namespace
