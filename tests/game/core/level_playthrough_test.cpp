#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameState.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerDataSave.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupManager.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::DifficultType;
using Game::UI::Popup::PopupType;
using sky::Input;
using Action = sky::Input::TouchAction;

constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};
constexpr sky::Vec2 kPlayButton{540.0f, 380.0f};
// The fighter keeps low on the screen, under the formation.
constexpr float kFlyHeight = -3.6f;

// A whole campaign level played through the real scenes: the loading screen, the tap to play, the
// level with one finger steering the fighter under the enemies, the victory, the pay-out and the
// return home.
class LevelPlaythroughTest : public flowtest::FlowTest {
protected:
    static Game::Core::PlayerController* Fighter() { return Game::Core::PlayerController::Instance(); }

    // The centre of a UI element on the screen (overlay canvases: world space is screen pixels).
    static sky::Vec2 ScreenCentre(const sky::Transform* element) {
        EXPECT_NE(element, nullptr);
        if (element == nullptr) return kScreenCentre;
        sky::Vec3 corners[4];
        element->gameObject()->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    static sky::Vec2 ToScreen(sky::Vec2 world) {
        return sky::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}).XY();
    }

    // The x of the enemy nearest above the fighter, or the fighter's own when none is in play.
    static float TargetX(float fighterX) {
        WaveManager* runner = WaveManager::Instance();
        InfoWave* wave = runner != nullptr ? runner->InforWave() : nullptr;
        if (wave == nullptr) return fighterX;
        float best = fighterX;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& handle : wave->ListDone) {
            const Done_DestroyByContact* body = handle.get();
            if (body == nullptr || !body->gameObject()->activeInHierarchy()) continue;
            const sky::Vec3 at = body->transform()->position();
            // Only what is on screen can be shot.
            if (at.y > 4.8f || at.y < kFlyHeight + 0.8f) continue;
            const float distance = std::abs(at.x - fighterX) + 0.2f * (at.y - kFlyHeight);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = at.x;
            }
        }
        return best;
    }

    // One frame of play: the finger is put down on the fighter and slides it towards the target
    // at a finger's pace; it is lifted while the fighter is away.
    void PlayFrame() {
        Game::Core::PlayerController* fighter = Fighter();
        const bool live = fighter != nullptr && fighter->IsLive() && Manager()->State() == GameState::Playing;
        if (!live) {
            if (m_fingerDown) Input::InjectTouch(0, ToScreen(m_finger), Action::Up);
            m_fingerDown = false;
            Step();
            return;
        }
        const sky::Vec2 at = fighter->CurrentPosition().XY();
        if (!m_fingerDown) {
            m_finger = at;
            Input::InjectTouch(0, ToScreen(m_finger), Action::Down);
            m_fingerDown = true;
            Step();
            return;
        }
        const float targetX = TargetX(at.x);
        constexpr float kStep = 0.12f;
        const float dx = std::clamp(targetX - at.x, -kStep, kStep);
        const float dy = std::clamp(kFlyHeight - at.y, -kStep, kStep);
        m_finger = {m_finger.x + dx, m_finger.y + dy};
        Input::InjectTouch(0, ToScreen(m_finger), Action::Move);
        Step();
    }

    // Plays until the level ends or `seconds` of play pass; true when it ended in a win.
    bool PlayUntilTheLevelEnds(double seconds) {
        const int frames = static_cast<int>(seconds * kFps);
        for (int i = 0; i < frames; ++i) {
            if (i == 20 * kFps) Picture("playthrough_mid_wave.png");
            const GameState state = Manager()->State();
            if (state == GameState::Win || state == GameState::Lose) break;
            PlayFrame();
        }
        if (m_fingerDown) Input::InjectTouch(0, ToScreen(m_finger), Action::Up);
        m_fingerDown = false;
        Step();
        return Manager()->State() == GameState::Win;
    }

    // Keeps a picture of the screen when a folder for them is given (SKY_SCREENSHOT_DIR).
    static void Picture(const char* name) {
        if (const char* dir = std::getenv("SKY_SCREENSHOT_DIR")) {
            sky::Renderer::Get().SaveScreenshot(std::string(dir) + "/" + name);
        }
    }

    bool m_fingerDown = false;
    sky::Vec2 m_finger{};
};

TEST_F(LevelPlaythroughTest, ANewPlayerWinsTheFirstLevelIsPaidForItAndIsBackHomeForTheNext) {
    BootGame();
    ASSERT_TRUE(RunUntilScene("HomeScene", 300)) << "the loading screen hands over to the home scene";
    Step();
    Tap(kScreenCentre);
    ASSERT_TRUE(RunUntilScene("GameplayScene", 300)) << "a new player goes straight into the first level";
    ASSERT_EQ(Manager()->Mode(), GameMode::Campaign);
    ASSERT_EQ(Manager()->Level(), 0);
    ASSERT_EQ(Manager()->Difficult(), DifficultType::Normal);
    ASSERT_NE(Level(), nullptr);
    ASSERT_NE(Fighter(), nullptr);
    const int coinsBefore = Player()->Coin();
    // A first clear pays the level's full reward; read it before the win marks the level passed.
    const int reward = Manager()->RewardCoin();
    EXPECT_GT(reward, 0);

    // The fighter flies in and takes over on its own.
    Seconds(4.2);
    ASSERT_EQ(Manager()->State(), GameState::Playing);
    EXPECT_TRUE(Fighter()->IsLive());

    ASSERT_TRUE(PlayUntilTheLevelEnds(300.0))
        << "the level is won within five minutes of play; state " << static_cast<int>(Manager()->State()) << ", wave "
        << WaveManager::Instance()->WaveOrder() << ", score " << Level()->Score() << ", in play "
        << WaveManager::Instance()->InforWave()->ListDone.size();
    Picture("playthrough_victory.png");
    EXPECT_GT(Level()->Score(), 0) << "the enemies shot down paid their score";
    EXPECT_TRUE(Player()->Level_CheckPassed(0, DifficultType::Normal));

    // The pay-out: the level's reward and the coins picked up, on the player's purse and stored.
    const int paid = Level()->CoinEndGame();
    EXPECT_EQ(paid, reward + Level()->Coin());
    EXPECT_EQ(Player()->Coin(), coinsBefore + paid);
    EXPECT_EQ(StoredRecord<Game::Save::PlayerDataSave>(Game::Save::PlayerSave::SAVE_KEY).Coin, coinsBefore + paid);

    // The victory pause and the fighter flying off lead to the end-game popup; a new player's
    // first win points at its next-level button, which is the way back home for the next level.
    Seconds(2.0);
    Picture("playthrough_victory_title.png");
    ASSERT_TRUE(engine->StepUntil([] { return Popups() != nullptr && Popups()->IsShow(PopupType::EndGame); }, 30 * kFps))
        << "the end of the level shows the end-game popup";
    EXPECT_EQ(SceneName(), "GameplayScene") << "the level waits on the popup's buttons";
    Seconds(0.5);
    Picture("playthrough_end_game.png");
    auto* endGame = Popups()->GetPopup(PopupType::EndGame);
    ASSERT_NE(endGame, nullptr);
    Tap(ScreenCentre(endGame->transform()->Find("Panel/BtnNext")));
    ASSERT_TRUE(RunUntilScene("HomeScene", 30 * kFps)) << "the next-level button returns home";
    Seconds(1.0);
    auto* home = sky::FindObjectOfType<Game::UI::Popup::PopupHome>(true);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->PlayLevel(), 1) << "the home screen offers the next level";
    Picture("playthrough_back_home.png");
    // The tap to play goes on to the level the player asked for.
    Tap(kScreenCentre);
    EXPECT_EQ(Manager()->Level(), 1);
    ASSERT_TRUE(StartFromEquipment(600));
}

}  // namespace
