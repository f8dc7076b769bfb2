#include <gtest/gtest.h>

#include <string>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::BulletPool;
using sky::Color;

class BulletDrawTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        skytest::EngineTest::SetUp();
        sky::Renderer::Get().UseSoftwareBackend();
        sky::Camera::CreateMain(9.6f);  // 100 pixels per unit on the 1080 x 1920 screen
    }
    // Logical pixel of a world point under that camera.
    static Color PixelAt(float x, float y) {
        Color c;
        EXPECT_TRUE(sky::Renderer::Get().ReadPixel(static_cast<int>(540 + x * 100), static_cast<int>(960 + y * 100), c));
        return c;
    }
};

TEST_F(BulletDrawTest, EveryBulletSpriteLoads) {
    for (const char* name : {"egg", "needle", "orb", "ring"}) {
        auto sprite = sky::SpriteLibrary::Load(std::string("Sprites/Bullets/") + name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->size().x, 0.05f) << name;
        EXPECT_LT(sprite->size().x, 0.5f) << name << ": a bullet wider than half a unit";
    }
}

TEST_F(BulletDrawTest, BulletsAreDrawnWhereTheyFlyAndNotOnceReleased) {
    sky::GameObject* go = sky::GameObject::Create("Shot");
    go->transform()->SetPosition({2, 1, 0});
    auto* shot = go->AddComponent<sky::Shot>();
    shot->SetPattern(sky::BulletPattern::Linear);
    shot->params().bulletCount = 1;
    shot->params().speed = 0;
    sky::BulletStyle style;
    style.sprite = sky::SpriteLibrary::Load("Sprites/Bullets/orb");
    style.color = Color::Red();
    shot->SetBulletStyle(style);
    ASSERT_TRUE(shot->Fire());
    Step();
    Color on = PixelAt(2, 1);
    Color off = PixelAt(-2, 1);
    EXPECT_GT(on.r, 0.5f) << "the orb's centre, tinted red";
    EXPECT_LT(on.g, 0.2f);
    EXPECT_LT(off.r + off.g + off.b, 0.1f) << "nothing where no bullet flies";
    BulletPool::Get().ClearAll();
    Step();
    Color cleared = PixelAt(2, 1);
    EXPECT_LT(cleared.r + cleared.g + cleared.b, 0.1f) << "a released bullet is still drawn";
}

TEST_F(BulletDrawTest, BulletsWithoutASpriteFlyUndrawn) {
    sky::BulletSpawn s;
    s.position = {0, 0};
    BulletPool::Get().Spawn(s);
    Step();
    Color c = PixelAt(0, 0);
    EXPECT_LT(c.r + c.g + c.b, 0.1f);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 1u);
}

}  // namespace
