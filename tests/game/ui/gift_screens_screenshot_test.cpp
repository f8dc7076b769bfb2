/*
 * Opens the daily gift, more gifts and VIP popups at each supplied phone size, checks that their
 * buttons lie on the screen and stores an image of each state. The fixture starts the engine at
 * the size under test, loads the home scene and taps past its start. The test then calls click
 * handlers directly and writes to the save before showing a popup, stepping frames between actions
 * so that the next image has the new state in it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popup/PopupDailyGift.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupVip.h"
#include "tests/support/ScreenChecks.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The gift screens at phone sizes, saved as images for a look, with every button on the screen.
class GiftScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(6);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
        // Down and Up go in on separate frames, so that the press is seen before its release. The
        // 30 frames that follow give the start-up chain time to bring up the daily gift, which the
        // test asserts is open.
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    // The size tag ends the name, so images of one state taken at different sizes do not overwrite
    // each other.
    std::string Shot(const std::string& name) { return Screenshot("gifts_" + name + "_" + GetParam().tag); }

    void ExpectButtonsOnScreen(const sky::Component* popup) {
        skytest::ExpectButtonsOnScreen(popup, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }
};

TEST_P(GiftScreenshotsTest, DailyGiftMoreGiftsAndVip) {
    // Day 6 of the cycle, shown by the start-up chain.
    auto* gift = dynamic_cast<Game::UI::Popup::PopupDailyGift*>(Popups()->GetPopup(PopupType::DailyGift));
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->IsShow());
    Save()->SetDailyCount(5);
    gift->Hide();
    // The popup was already drawn with the old count, so it is hidden and shown again to draw
    // index 5, the sixth day counting from 0.
    Popups()->Show(PopupType::DailyGift);
    Step(30);
    ExpectButtonsOnScreen(gift);
    Shot("daily_gift");
    gift->_OnClick_Claim();
    Step(30);
    ExpectButtonsOnScreen(gift->popupX2.get());
    Shot("daily_gift_claim");
    gift->popupX2.get()->_OnClick_Claim();
    Step(30);
    Shot("daily_gift_claimed");
    gift->popupX2.get()->_OnClick_Close();
    Step(30);
    Shot("daily_gift_missed");
    gift->_OnClick_Close();

    Save()->SetTotalAdsWatch(30);
    Save()->DAILY()->SetTotalAdsWatch(7);
    Save()->SetClaimedGift(0);
    Popups()->Show(PopupType::MoreGifts);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::MoreGifts));
    Shot("more_gifts");
    Popups()->Hide(PopupType::MoreGifts);

    Save()->Vip_SetValue(2);
    Save()->Vip_EarnPoint(500);
    Popups()->Show(PopupType::Vip);
    Step(60);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Vip));
    Shot("vip");
    // The next level's page: locked, with the points it still needs in the header.
    dynamic_cast<Game::UI::Popup::PopupVip*>(Popups()->GetPopup(PopupType::Vip))->_OnClick_Next();
    Step(60);
    Shot("vip_next");
}

INSTANTIATE_TEST_SUITE_P(Phones, GiftScreenshotsTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
