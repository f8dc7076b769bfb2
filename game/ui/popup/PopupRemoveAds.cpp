/*
 * Builds the offer to remove ads, decides how often it comes up and applies it once taken.
 * CheckShow advances a stored counter at each call until the save says ads are removed, and falls
 * back to levelShow after a showing so that only the step is counted again. Taking the offer goes
 * through the offer store, whose callback removes the ads, pays the coins and closes the popup.
 */
#include "game/ui/popup/PopupRemoveAds.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/data/CurrencyType.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

PopupRemoveAds* PopupRemoveAds::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupRemoveAds", parent, 26);
    auto* popup = screen.root->AddComponent<PopupRemoveAds>();
    popup->type = PopupType::RemoveAds;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_remove_ads", {860.0f, 900.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    ScreenKit::LocTitle("Describe", panel, "_remove_ads_desc", 40, {760.0f, 160.0f}, {0.0f, 200.0f}, sky::Color::White());
    sky::RectTransform* bonus = sky::UiBuilder::CreateRect("Bonus", panel, {600.0f, 160.0f}, {0.0f, 0.0f});
    popup->objBouns = bonus->gameObject();
    sky::Image* coin = sky::UiBuilder::CreateImage("Coin", bonus->transform(), sky::Color::White(), {130.0f, 130.0f},
                                                   {-170.0f, 0.0f});
    coin->SetSprite(UiStyle::OptionalSprite("Sprites/Icons/coin_3"));
    coin->SetPreserveAspect(true);
    coin->SetRaycastTarget(false);
    popup->txtValue = UiStyle::CreateTitle("Value", bonus->transform(), "", 80, {380.0f, 120.0f}, {90.0f, 0.0f},
                                           UiStyle::kGold);
    // The bonus row stays hidden until Init fills in the amount.
    bonus->gameObject()->SetActive(false);
    sky::Button* buy = ScreenKit::LocButton("BtnBuy", panel, "_buy", {360.0f, 110.0f}, {0.0f, -260.0f}, "orange");
    buy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

int PopupRemoveAds::Count() { return sky::PrefStore::Current().GetInt(KEY_COUNT, 0); }

void PopupRemoveAds::SetCount(int count) {
    sky::PrefStore::Current().SetInt(KEY_COUNT, count);
    sky::PrefStore::Current().Save();
}

void PopupRemoveAds::CheckShow() {
    const auto* save = SAVE();
    if (save != nullptr && save->RemoveAds()) return;
    // Remote values replace the fields on each check; without them the fields keep what they had,
    // at first 5 and 2.
    if (const auto* remote = VMNetWork::RemoteSetting::current()) {
        levelShow = remote->LevelShow_RemoveAds();
        stepShow = remote->Step_RemoveAds();
    }
    const int count = Count() + 1;
    SetCount(count);
    // With 5 and 2 the offer shows when the count reaches 7, since 7 - 5 - 2 = 0. The count is
    // then set back to 5, so the next showing comes two checks later.
    if (count >= levelShow && count - levelShow - stepShow >= 0) {
        SetCount(levelShow);
        Show();
    }
}

void PopupRemoveAds::Init() {
    if (auto* o = objBouns.get()) o->SetActive(true);
    // With the default value the label reads "+6000".
    if (auto* t = txtValue.get()) t->SetText("+" + std::to_string(value));
    BasePopup::Init();
}

void PopupRemoveAds::_OnClick_Buy() {
    SoundWhenClick();
    // The callback may run after the popup is destroyed, so it holds a Ref rather than the bare
    // pointer. The bonus is copied for the same reason: the grant must not depend on the popup,
    // and only Hide does.
    sky::Ref<PopupRemoveAds> self(this);
    const int bonus = value;
    Game::UI::OfferStore::Take(iapName, [self, bonus] {
        VMSDK::QZ_Control::RemoveAds();
        if (auto* save = Game::Save::PlayerSave::Instance()) {
            // The dialog promises this bonus; the player gets it.
            save->Currency_Earn(Game::Data::CurrencyType::Coin, bonus, "PopupRemoveAds");
        }
        if (auto* popup = self.get()) popup->Hide();
    });
}

}  // namespace Game::UI::Popup
