#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupShop.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::UI::Popup::PopupType;

struct ScreenSize {
    int width;
    int height;
    const char* tag;
};

void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.tag; }

// The shop's tabs at phone sizes, saved as images for a look; its buttons stay on screen.
class ShopScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(6);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
    }
    std::string Shot(const std::string& name) { return Screenshot("shop_" + name + "_" + GetParam().tag); }
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        for (sky::Button* button : popup->gameObject()->GetComponentsInChildren<sky::Button>(false)) {
            if (button->GetComponentInParent<sky::ScrollRect>() != nullptr) continue;
            sky::Vec3 corners[4];
            button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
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
        ASSERT_TRUE(Game::UI::ScreenKit::OpenShop(tab));
        Step(30);
        ExpectButtonsOnScreen(shop);
        Shot(names[tab]);
        // The end of the list too.
        if (auto* scroll = shop->Page(static_cast<Game::UI::Popup::ShopTab>(tab))->scroll.get()) {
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

INSTANTIATE_TEST_SUITE_P(Phones, ShopScreenshotsTest,
                         testing::Values(ScreenSize{1080, 1920, "1080x1920"}, ScreenSize{1080, 2340, "1080x2340"}),
                         [](const testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.tag); });

}  // namespace
