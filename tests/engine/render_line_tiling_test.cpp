/*
 * These tests check that a line's texture repeats the requested number of times along its length,
 * whatever its direction. Line creates a textured line, and Bands steps the engine, saves a
 * screenshot and walks the same path over the picture, counting white stretches. The fixed camera
 * gives 100 pixels per unit, which the conversion in Bands depends on. Each line must be hidden
 * before the next is measured.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

// The stripe texture is white on its left half and clear on its right: tiled n times along a
// line it shows n white bands. Counting them in a screenshot tells how the texture was laid.
class LineTilingTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("sky_line_tiling_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        sky::Camera* cam = sky::Camera::CreateMain(9.6f);  // 100 px per unit
        cam->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    }
    void TearDown() override {
        // The base teardown runs first and the directory goes last. The error code overload keeps
        // a failed delete from throwing out of the teardown.
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    sky::LineRenderer* Line(sky::Vec3 from, sky::Vec3 to, float tiles) {
        sky::GameObject* go = sky::GameObject::Create("laser");
        auto* line = go->AddComponent<sky::LineRenderer>();
        line->SetPositions({from, to});
        line->SetWidth(0.4f);
        line->material().mainTexture = sky::SpriteLibrary::LoadTexture("Sprites/Test/stripe");
        line->material().mainTextureScale = {tiles, 1.0f};
        return line;
    }

    // White bands met walking from `from` to `to` (world units, 100 px per unit, origin centre).
    int Bands(sky::Vec3 from, sky::Vec3 to) {
        Step(1);
        const std::string path = (dir / "line.png").string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        // No expected count is negative, so -1 makes the caller's comparison fail when the picture
        // can't be read.
        if (raw == nullptr) return -1;
        SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        int bands = 0;
        bool inBand = false;
        // The longest run along an axis is 8 units, or 800 px, so 2000 samples give about 2.5 per
        // pixel and no band is stepped over.
        const int steps = 2000;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const float x = from.x + (to.x - from.x) * t;
            const float y = from.y + (to.y - from.y) * t;
            const int px = static_cast<int>(png->w / 2 + x * 100.0f);
            // World y grows upward but image rows run down, so the row is mirrored: on 1920 rows,
            // y = 0 gives 1919 - 960 = 959.
            const int py = png->h - 1 - static_cast<int>(png->h / 2 + y * 100.0f);
            const auto* p = static_cast<const Uint8*>(png->pixels) + static_cast<size_t>(py) * png->pitch + static_cast<size_t>(px) * 4;
            const bool white = p[0] > 128;
            // Only the change from dark to white counts, so a band many samples wide adds one.
            if (white && !inBand) ++bands;
            inBand = white;
        }
        SDL_FreeSurface(png);
        return bands;
    }

    std::filesystem::path dir;
};

TEST_F(LineTilingTest, TheTextureRepeatsAlongTheLineWhicheverWayItRuns) {
    struct Case {
        sky::Vec3 from, to;
        const char* what;
    };
    const Case cases[] = {
        {{-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, "left to right"},
        {{4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}, "right to left"},
        {{0.0f, 4.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, "straight down"},
        {{0.0f, -4.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, "straight up"},
        {{-3.0f, 3.0f, 0.0f}, {3.0f, -3.0f, 0.0f}, "slanting"},
    };
    for (const Case& c : cases) {
        sky::LineRenderer* line = Line(c.from, c.to, 4.0f);
        EXPECT_EQ(Bands(c.from, c.to), 4) << c.what;
        // A line left active would still be drawn in the next screenshot, and its bands would mix
        // with those of the line under test.
        line->gameObject()->SetActive(false);
        line = Line(c.from, c.to, 1.0f);
        EXPECT_EQ(Bands(c.from, c.to), 1) << c.what << ", drawn once";
        line->gameObject()->SetActive(false);
    }
}

}  // namespace
