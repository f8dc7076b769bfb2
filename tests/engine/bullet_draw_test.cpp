/*
 * Checks bullet drawing by comparing pixel colours at known world points, following bullets from
 * the pool to the renderer's output. The fixture switches to a software backend and a camera of
 * 100 pixels per unit, so world points map to pixels by plain arithmetic. Some tests read the
 * renderer after a step; the screenshot test moves to the null backend, saves a PNG and reads that
 * file instead. Tests that look for a drawn bullet give it speed 0, which keeps it on the point
 * that is read.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
        // The screen centre is pixel (540, 960) and y grows upward: world (2, 1) becomes (740,
        // 1060).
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
    // Same height, mirrored across the centre, so a drawing flipped in x would show up here.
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
    // No style is set, so the bullet has no sprite: it must count as live and yet leave the pixel
    // dark.
    sky::BulletSpawn s;
    s.position = {0, 0};
    BulletPool::Get().Spawn(s);
    Step();
    Color c = PixelAt(0, 0);
    EXPECT_LT(c.r + c.g + c.b, 0.1f);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 1u);
}

// A headless engine draws nothing each frame, but its screenshots are drawn in full: every bullet
// in flight shows in them, whatever its look.
TEST_F(BulletDrawTest, HeadlessScreenshotsShowEveryBullet) {
    sky::Renderer::Get().UseNullBackend();
    struct Look {
        const char* sprite;
        Color color;
        float x;
    };
    const Look looks[] = {{"orb", Color::Red(), -3.0f}, {"egg", Color::Green(), -1.0f}, {"ring", Color::Blue(), 1.0f},
                          {"needle", Color::Red(), 3.0f}};
    for (const Look& look : looks) {
        sky::BulletStyle style;
        style.sprite = sky::SpriteLibrary::Load(std::string("Sprites/Bullets/") + look.sprite);
        style.color = look.color;
        // The spawn carries only this 16-bit index instead of the look itself, and the three
        // bullets of a column share it.
        const uint16_t index = BulletPool::Get().InternStyle(style);
        for (float y : {-4.0f, 0.0f, 4.0f}) {
            sky::BulletSpawn s;
            s.position = {look.x, y};
            s.speed = 0.0f;
            s.style = index;
            ASSERT_TRUE(BulletPool::Get().Spawn(s));
        }
    }
    Step();
    // The process id keeps test processes running at once from writing the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sky_bullet_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(sky::Renderer::Get().SaveScreenshot(path.string()));
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_NE(raw, nullptr);
    // Fixes the byte order to red, green, blue, alpha whatever layout the PNG loaded with, which
    // the lookup below relies on.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    auto at = [&](float x, float y) {
        const int px = static_cast<int>(540 + x * 100);
        // Image rows run down from the top, so the upward y is flipped: y = 4 gives 1360, which is
        // row 559 of 1920.
        const int py = png->h - 1 - static_cast<int>(960 + y * 100);
        const auto* p = static_cast<const Uint8*>(png->pixels) + static_cast<size_t>(py) * png->pitch + static_cast<size_t>(px) * 4;
        return Color::FromBytes(p[0], p[1], p[2]);
    };
    for (const Look& look : looks) {
        for (float y : {-4.0f, 0.0f, 4.0f}) {
            Color c = at(look.x, y);
            // Weights the pixel by the look's own colour: a pure red look counts only the red
            // channel, so a bullet in the wrong tint fails as well.
            const float want = look.color.r * c.r + look.color.g * c.g + look.color.b * c.b;
            EXPECT_GT(want, 0.5f) << look.sprite << " at (" << look.x << ", " << y << ") is missing from the screenshot";
        }
    }
    Color empty = at(0.0f, 2.0f);
    EXPECT_LT(empty.r + empty.g + empty.b, 0.1f) << "something drawn where no bullet flies";
    SDL_FreeSurface(png);
    // Passing an error code keeps a failed removal from throwing and failing the test.
    std::error_code ec;
    // SKY_KEEP_SCREENSHOTS=1 keeps the image for a look.
    if (std::getenv("SKY_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path, ec);
}

}  // namespace
