/*
 * Walks the shop and its offer dialogs at several phone sizes, saves a picture of each state and
 * checks that fixed buttons fit the screen height. Each test puts the player's save into the state
 * a dialog depends on, shows the dialog through PopupManager, steps frames until it has settled,
 * then measures and takes the shot. The pictures are not compared with anything here; only the
 * expectations can fail a test. Dialogs are hidden again between shots so that one does not cover
 * the next.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/FighterType.h"
#include "game/data/SaleFighterData.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeCountdown.h"
#include "game/save/TimeSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/popup/PopupDonate.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupSaleFighter.h"
#include "game/ui/popup/PopupShop.h"
#include "tests/game/ui/LevelUiFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The shop's tabs at phone sizes, saved as images for a look; its buttons stay on screen.
class ShopScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        // The engine starts at the size under test, so layout and pictures follow the parameter.
        // The scenes must be registered before HomeScene can be loaded by name.
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(6);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
    }
    // The size tag keeps one phone's pictures from replacing another's: the end of the coin tab
    // becomes shop_coin_end_ followed by the tag.
    std::string Shot(const std::string& name) { return Screenshot("shop_" + name + "_" + GetParam().tag); }
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        for (sky::Button* button : popup->gameObject()->GetComponentsInChildren<sky::Button>(false)) {
            // Buttons inside a scrolling list may rightly lie beyond the screen edge until the
            // player scrolls to them.
            if (button->GetComponentInParent<sky::ScrollRect>() != nullptr) continue;
            sky::Vec3 corners[4];
            button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
            // Corner 0 is the lower one and corner 2 the upper one. Only the height is checked,
            // with one unit of slack for rounding.
            EXPECT_GE(corners[0].y, -1.0f) << button->gameObject()->Name();
            EXPECT_LE(corners[2].y, GetParam().height + 1.0f) << button->gameObject()->Name();
        }
    }
};

TEST_P(ShopScreenshotsTest, EveryTab) {
    auto* shop = dynamic_cast<Game::UI::Popup::PopupShop*>(Game::UI::Popup::PopupManager::Instance()->GetPopup(PopupType::Shop));
    ASSERT_NE(shop, nullptr);
    const char* names[] = {"coin", "gem", "item", "pack"};
    for (int tab = 0; tab < 4; ++tab) {
        // The loop index serves as tab number, as ShopTab value and as index into names, so all
        // three must keep the same order.
        ASSERT_TRUE(Game::UI::ScreenKit::OpenShop(tab));
        Step(30);
        ExpectButtonsOnScreen(shop);
        Shot(names[tab]);
        // The end of the list too.
        if (auto* scroll = shop->Page(static_cast<Game::UI::Popup::ShopTab>(tab))->scroll.get()) {
            // The offset is far beyond any list, and the frames that follow let the scroll view
            // bring the content back to its end. It is set to zero afterwards.
            scroll->content()->SetAnchoredPosition({0.0f, 100000.0f});
            Step(30);
            Shot(std::string(names[tab]) + "_end");
            scroll->content()->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
}

TEST_P(ShopScreenshotsTest, MonthlyPassAndRemoveAdsOffers) {
    auto* popups = Game::UI::Popup::PopupManager::Instance();
    popups->Show(PopupType::MonthlyPass);
    Step(30);
    ExpectButtonsOnScreen(popups->GetPopup(PopupType::MonthlyPass));
    Shot("monthly_pass_buy");
    popups->Hide(PopupType::MonthlyPass);
    Step(30);
    // An end date 30 days ahead makes the pass owned, so the same dialog now opens on its claim
    // side.
    Save()->SetMonthlyPassDateBuy(Tovrin::Collection::TimeSystem::Now().Date().AddDays(30));
    popups->Show(PopupType::MonthlyPass);
    Step(30);
    Shot("monthly_pass_claim");
    popups->Hide(PopupType::MonthlyPass);
    popups->Show(PopupType::RemoveAds);
    Step(30);
    ExpectButtonsOnScreen(popups->GetPopup(PopupType::RemoveAds));
    Shot("remove_ads");
    popups->Hide(PopupType::RemoveAds);
    popups->Show(PopupType::Offer);
    Step(30);
    ExpectButtonsOnScreen(popups->GetPopup(PopupType::Offer));
    Shot("pack_offer");
}

TEST_P(ShopScreenshotsTest, DonationAndFighterSaleOffers) {
    auto* popups = Game::UI::Popup::PopupManager::Instance();
    auto* donate = dynamic_cast<Game::UI::Popup::PopupDonate*>(popups->GetPopup(PopupType::Donate));
    ASSERT_NE(donate, nullptr);
    const char* packs[] = {"donate", "goodhearted", "kindness"};
    for (int id = 0; id < 3; ++id) {
        // The flags select the pack on offer: none set gives the first, donate alone the second,
        // and both the third.
        Save()->SetDonate(id > 0);
        Save()->SetGoodhearted(id > 1);
        popups->Show(PopupType::Donate);
        Step(30);
        ASSERT_TRUE(donate->IsShow());
        ExpectButtonsOnScreen(donate);
        Shot(std::string("donate_") + packs[id]);
        popups->Hide(PopupType::Donate);
        Step(30);
    }
    Save()->SetDonate(true);
    donate->CheckTxtBtnNamePack();
    popups->Show(PopupType::Donate);
    Step(30);
    donate->ShowThank();
    // Only two frames pass, so the picture is taken while the thanks are still up.
    Step(2);
    Shot("donate_thanks");
    popups->Hide(PopupType::Donate);

    auto* sale = dynamic_cast<Game::UI::Popup::PopupSaleFighter*>(popups->GetPopup(PopupType::SaleFighter));
    ASSERT_NE(sale, nullptr);
    struct Day {
        int saleCase;
        bool ownFighter;
        // The second row owns Fighter5 and so gets the outfit sale; the third passes false to take
        // the fighter away again.
        const char* name;
    } days[] = {{0, false, "sale_fighter_4"}, {1, true, "sale_outfit_5"}, {3, false, "sale_fighter_7"}};
    for (const Day& day : days) {
        // The sale case and the ownership come first, because the countdown and the sale state are
        // worked out from them before the dialog is shown.
        Game::Data::SaleFighterData::SetSaleCase(day.saleCase);
        Save()->Fighter_Unlock(Game::Data::FighterType::Fighter5, day.ownFighter);
        sale->countDown->Create();
        sale->CheckSaleState();
        popups->Show(PopupType::SaleFighter);
        Step(60);
        ASSERT_TRUE(sale->IsShow()) << day.name;
        ExpectButtonsOnScreen(sale);
        Shot(day.name);
        popups->Hide(PopupType::SaleFighter);
        Step(30);
    }
}

// Runs every test of the suite once per phone size and names each run after its size.
INSTANTIATE_TEST_SUITE_P(Phones, ShopScreenshotsTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
