#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupManager.h"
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
    // The teal fill spans 720 px at y 960 - 440; 10 % of it is filled early, 90 % late.
    const int fillEarly = early.Count(170, 510, 910, 530, 0x2E, 0xC4, 0xB6);
    const int fillLate = late.Count(170, 510, 910, 530, 0x2E, 0xC4, 0xB6);
    EXPECT_GT(fillEarly, 500);
    EXPECT_GT(fillLate, fillEarly * 5);
    // The logo: the blue fighter in its burst of orange rays.
    EXPECT_GT(late.Count(140, 1000, 940, 1500, 0xF7, 0x7F, 0x00), 5000) << "orange rays of the logo";
    EXPECT_GT(late.Count(140, 1000, 940, 1500, 0x43, 0x61, 0xEE), 5000) << "blue fighter of the logo";
}

TEST_F(ScreensTest, TheHomeScreenShowsTheCountersTheLevelAndThePlayButton) {
    Keep();
    PassLevels(4);
    // The boss introduction met already, so the map is free to press.
    Game::UI::Popup::PopupTutorialCampaign::SetUnlockBoss(true);
    Player()->Currency_Earn(Game::Data::CurrencyType::Coin, 1500, "Test");
    // Today's gift taken, so the start-up chain leaves the home screen uncovered.
    Daily()->SetClaimDaily(true);
    Daily()->SetClaimDailyX2(true);
    BootGame();
    ASSERT_TRUE(RunUntilScene("HomeScene", 200));
    Step();
    Tap({540.0f, 960.0f});
    Seconds(0.5);
    Shot home(Save("home.png"));
    ASSERT_TRUE(home.ok());
    // The Play button (green, 560 x 200 at y 960 - 640) and the purple level ribbon over it.
    EXPECT_GT(home.Count(300, 240, 780, 400, 0x2E, 0xC4, 0xB6), 20000) << "the Play button";
    EXPECT_GT(home.Count(300, 470, 780, 540, 0x9D, 0x4E, 0xDD), 5000) << "the level ribbon";

    // Play opens the campaign map; the next level's button starts the level.
    Tap({540.0f, 320.0f});
    Seconds(0.5);
    auto* map = dynamic_cast<Game::UI::Popup::PopupCampaign*>(
        Game::UI::Popup::PopupManager::Instance()->GetPopup(Game::UI::Popup::PopupType::Campaign));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsShow());
    Save("campaign_map.png");
    sky::Vec3 corners[4];
    map->btnLevels[4].get()->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    // The map opens the level's equipment screen; its start button starts the level.
    Seconds(2.0);
    Save("level_equipment.png");
    ASSERT_TRUE(StartFromEquipment(400));
    Seconds(1.0);
    Save("level_start.png");
}

}  // namespace
