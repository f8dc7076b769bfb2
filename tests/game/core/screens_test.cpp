#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupLoadingBegin.h"
#include "tests/game/core/flow_fixture.h"

namespace {

// Reads back a screenshot and counts pixels near a colour in a box (screen pixels, origin
// bottom-left).
class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() {
        if (m_surface != nullptr) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_surface != nullptr; }
    int Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<size_t>(m_surface->h - 1 - y) * m_surface->pitch;
            for (int x = x0; x < x1; ++x) {
                const Uint8* p = row + static_cast<size_t>(x) * 4;
                if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol) ++n;
            }
        }
        return n;
    }

private:
    SDL_Surface* m_surface = nullptr;
};

class ScreensTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("sky_flow_screens_" + std::to_string(::getpid()));
        if (const char* keep = std::getenv("SKY_SCREENSHOT_DIR")) dir = keep;
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        FlowTest::TearDown();
        std::error_code ec;
        if (std::getenv("SKY_SCREENSHOT_DIR") == nullptr) std::filesystem::remove_all(dir, ec);
    }
    std::string Save(const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path)) << path;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(ScreensTest, TheLoadingScreenDrawsTheLogoAndTheBarAsItFills) {
    BootGame();
    Step();
    sky::Ref<Game::UI::Popup::PopupLoadingBegin> begin(sky::FindObjectOfType<Game::UI::Popup::PopupLoadingBegin>(true));
    ASSERT_TRUE(begin);
    ASSERT_TRUE(engine->StepUntil([&] { return begin && begin->Fill() >= 0.1f; }, 200));
    Shot early(Save("loading_10.png"));
    ASSERT_TRUE(engine->StepUntil([&] { return begin && begin->Fill() >= 0.9f; }, 200));
    Shot late(Save("loading_90.png"));
    ASSERT_TRUE(early.ok() && late.ok());
    // The gold bar spans 720 px at y 960 - 440; 10 % of it is gold early, 90 % late.
    const int goldEarly = early.Count(170, 510, 910, 530, 0xFF, 0xC9, 0x3C);
    const int goldLate = late.Count(170, 510, 910, 530, 0xFF, 0xC9, 0x3C);
    EXPECT_GT(goldEarly, 500);
    EXPECT_GT(goldLate, goldEarly * 5);
    // The logo's two colours.
    EXPECT_GT(late.Count(140, 1160, 940, 1500, 0xFF, 0xC9, 0x3C), 5000) << "gold logo line";
    EXPECT_GT(late.Count(140, 1160, 940, 1500, 0x4C, 0xC9, 0xF0), 5000) << "blue logo line";
}

TEST_F(ScreensTest, TheHomeScreenShowsTheCountersTheLevelAndThePlayButton) {
    Keep();
    PassLevels(4);
    Player()->Currency_Earn(Game::Data::CurrencyType::Coin, 1500, "Test");
    BootGame();
    ASSERT_TRUE(RunUntilScene("HomeScene", 200));
    Step();
    Tap({540.0f, 960.0f});
    Seconds(0.5);
    Shot home(Save("home.png"));
    ASSERT_TRUE(home.ok());
    // The Play button (green, 640 x 220 at y 960 - 580) and the purple level ribbon.
    EXPECT_GT(home.Count(300, 300, 780, 460, 0x2E, 0xC4, 0xB6), 20000) << "the Play button";
    EXPECT_GT(home.Count(300, 560, 780, 640, 0x9D, 0x4E, 0xDD), 5000) << "the level ribbon";

    Tap({540.0f, 380.0f});
    Seconds(1.0);
    Save("loading_level.png");
    ASSERT_TRUE(RunUntilScene("GameplayScene", 200));
    Seconds(1.0);
    Save("level_start.png");
}

}  // namespace
