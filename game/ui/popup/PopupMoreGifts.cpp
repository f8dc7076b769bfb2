/*
 * Pays coins for watched ads up to a daily limit and hands out one-time gifts at lifetime ad
 * milestones. The popup loads the table, passes one entry to each gift frame, and redraws itself
 * and its frames from the save in UpdateState. A watched ad comes back through a callback that
 * raises the daily and lifetime counts, pays the coins and redraws, which can unlock a frame. A
 * frame handles its own claim: it marks the gift in the save, pays the rewards and redraws itself
 * alone.
 */
#include "game/ui/popup/PopupMoreGifts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/data/CurrencyType.h"
#include "game/save/CurrencyReason.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/TitleCurrency.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI {

using Game::Data::ItemValue;
using Game::Save::PlayerSave;

namespace {

// Both the number of reward slots in a frame and the stride into the style table, so changing it
// also shifts the style entries of the later milestones.
constexpr int kGiftSlots = 3;

// Reads 0 without a save, so a milestone that needs at least one ad stays locked.
int LifetimeAds() {
    const PlayerSave* save = PlayerSave::Instance();
    return save != nullptr ? save->TotalAdsWatch() : 0;
}

}  // namespace

FrameMoreG* FrameMoreG::Create(sky::Transform* parent, sky::Vec2 position) {
    constexpr sky::Vec2 kSize{225.0f, 600.0f};
    sky::Image* panel = UiStyle::CreatePanel("FrameMoreG", parent, kSize, position, UiStyle::kSteel);
    panel->SetRaycastTarget(false);
    auto* frame = panel->gameObject()->AddComponent<FrameMoreG>();
    frame->config = ItemCustomConfig::Default();
    frame->giftImages[0] = UiStyle::OptionalSprite("Sprites/UI/gifts/gift_ready");
    frame->giftImages[1] = UiStyle::OptionalSprite("Sprites/UI/gifts/gift_locked");
    sky::Transform* t = panel->transform();
    sky::Button* gift = sky::UiBuilder::CreateButton("BtnGift", t, "", {160.0f, 160.0f}, {0.0f, 200.0f}, sky::Color::White());
    for (sky::Text* old : gift->gameObject()->GetComponentsInChildren<sky::Text>(true)) old->SetText("");
    if (auto* image = gift->GetComponent<sky::Image>()) image->SetPreserveAspect(true);
    gift->onClick().AddListener(frame, [frame] { frame->_OnClick_Gift(); });
    frame->btnGift = gift;
    sky::Image* tick = sky::UiBuilder::CreateImage("Tick", gift->transform(), sky::Color::White(), {100.0f, 100.0f},
                                                   {50.0f, -50.0f});
    tick->SetRaycastTarget(false);
    tick->SetPreserveAspect(true);
    tick->SetSprite(UiStyle::OptionalSprite("Sprites/UI/gifts/tick"));
    tick->gameObject()->SetActive(false);
    frame->objTick = tick->gameObject();
    frame->txtCount = UiStyle::CreateTitle("Count", t, "0/0", 40, {210.0f, 56.0f}, {0.0f, 88.0f}, UiStyle::kGoldLight);
    for (int j = 0; j < kGiftSlots; ++j) {
        // Slots run downward from the middle at y = 0, -105 and -210.
        frame->gifts.emplace_back(ItemCountShow::Create(t, {110.0f, 110.0f}, {0.0f, 0.0f - 105.0f * j}));
    }
    return frame;
}

void FrameMoreG::Init(const Game::Data::MoreGiftInfo& info) {
    id = info.Id;
    adsRequire = info.AdsRequire;
    items.clear();
    for (size_t j = 0; j < gifts.size(); ++j) {
        ItemCountShow* slot = gifts[j].get();
        if (slot == nullptr) continue;
        if (j >= info.Items.size()) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        const ItemValue& reward = info.Items[j];
        // Only rewards that got a slot are collected, so the claim pays what the frame shows;
        // entries past the third are neither shown nor paid.
        items.push_back(reward);
        slot->Inito(reward);
        slot->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        // Each milestone has its own three entries of the table; the reward's own kind styles it
        // where the table has no such entry.
        const int index = id * kGiftSlots + static_cast<int>(j);
        ItemCustom custom = index < static_cast<int>(config.data.size()) ? config.Get(index) : config.Get(reward.Type);
        // An entry made for another kind of item would give this reward a style that is not its
        // own, so it is replaced by defaults carrying the right type.
        if (custom.Type != reward.Type) {
            custom = ItemCustom();
            custom.Type = reward.Type;
        }
        slot->SetScale(custom.Scale);
        slot->SetColor(custom.Color);
        if (custom.CurrencyType != Game::Data::CurrencyUIType::None) slot->SetSpriteCurrency(custom.CurrencyType);
    }
    UpdateState();
}

bool FrameMoreG::IsEnoughAds() const { return LifetimeAds() >= adsRequire; }

// Derives the look from two facts: not reached gives the locked picture and no click, reached
// gives the ready picture and a swinging button, claimed gives the tick and no click. A claimed
// gift keeps the ready picture as long as the count is reached.
void FrameMoreG::UpdateState() {
    const PlayerSave* save = PlayerSave::Instance();
    const int lifetime = LifetimeAds();
    // The count is capped at the goal: 130 ads against 100 read 100/100.
    if (auto* t = txtCount.get()) t->SetText(std::to_string(std::min(lifetime, adsRequire)) + "/" + std::to_string(adsRequire));
    const bool enough = IsEnoughAds();
    const bool claimed = save != nullptr && save->GiftState(id);
    if (auto* button = btnGift.get()) {
        button->SetInteractable(enough && !claimed);
        if (auto* image = button->GetComponent<sky::Image>()) {
            if (auto sprite = giftImages[enough ? 0 : 1]) image->SetSprite(sprite);
        }
    }
    if (auto* tick = objTick.get()) tick->SetActive(claimed);
    m_animating = enough && !claimed;
    if (!m_animating) {
        // Update stops turning the button at whatever angle it had, so it is set upright here.
        if (auto* button = btnGift.get()) button->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
}

void FrameMoreG::Update() {
    if (!m_animating) return;
    m_time += sky::Time::unscaledDeltaTime();
    // Swings 8 degrees to each side, about once a second, since sin(6t) repeats every 6.28 / 6 =
    // 1.05 seconds. Unscaled time keeps it moving while the game's time scale is zero.
    if (auto* button = btnGift.get()) button->transform()->SetLocalEulerAngles({0.0f, 0.0f, 8.0f * std::sin(m_time * 6.0f)});
}

void FrameMoreG::_OnClick_Gift() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    PlayerSave* save = PlayerSave::Instance();
    if (save == nullptr) return;
    // Once per player record, and only once reached.
    if (save->GiftState(id) || !IsEnoughAds()) return;
    // Marked before paying, so anything EarnGifts sets off already sees the gift as claimed, and a
    // nested claim stops at the check above.
    save->SetClaimedGift(id);
    save->EarnGifts(items, true);
    UpdateState();
}

}  // namespace Game::UI

namespace Game::UI::Popup {

using Game::Save::PlayerSave;

PopupMoreGifts* PopupMoreGifts::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupMoreGifts", parent, 20);
    auto* popup = screen.root->AddComponent<PopupMoreGifts>();
    popup->type = PopupType::MoreGifts;
    ScreenKit::Dialog dialog =
        ScreenKit::CreateDialog(screen.content->transform(), "_more_gifts_title", {1020.0f, 1500.0f}, {0.0f, -30.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    sky::Image* coin = sky::UiBuilder::CreateImage("Coins", panel, sky::Color::White(), {200.0f, 200.0f}, {0.0f, 480.0f});
    coin->SetRaycastTarget(false);
    coin->SetPreserveAspect(true);
    coin->SetSprite(Game::UI::CurrencyIcon(Game::Data::CurrencyUIType::Coin3));
    sky::Text* coinText = ScreenKit::LocTitle("CoinPerAd", panel, "_more_gifts_coin", 50, {900.0f, 70.0f}, {0.0f, 340.0f},
                                              UiStyle::kGoldLight);
    popup->paramCoin = coinText->gameObject()->GetComponent<sky::LocalizedText>();
    sky::Text* limit = ScreenKit::LocTitle("AdsPerDay", panel, "_more_gifts_limit", 36, {900.0f, 56.0f}, {0.0f, 275.0f},
                                           sky::Color::White());
    popup->paramAds = limit->gameObject()->GetComponent<sky::LocalizedText>();
    popup->txtCountAds = UiStyle::CreateTitle("CountAds", panel, "0/0", 46, {300.0f, 60.0f}, {-250.0f, 195.0f},
                                              sky::Color::White());

    sky::Button* get = ScreenKit::LocButton("BtnGet", panel, "_watch", {380.0f, 124.0f}, {150.0f, 195.0f}, "green");
    sky::Image* ad = sky::UiBuilder::CreateImage("Ad", get->transform(), sky::Color::White(), {64.0f, 64.0f}, {-170.0f, 50.0f});
    ad->SetRaycastTarget(false);
    ad->SetPreserveAspect(true);
    ad->SetSprite(UiStyle::OptionalSprite("Sprites/UI/button_ads"));
    get->onClick().AddListener(popup, [popup] { popup->_OnClick_WatchAds(); });
    popup->btnGet = get->gameObject();
    sky::Button* comeback = ScreenKit::LocButton("BtnComeback", panel, "_come_back_tomorrow", {380.0f, 124.0f},
                                                 {150.0f, 195.0f}, "gray");
    // Stands in the same place as the watch button; UpdateState activates exactly one of the two.
    comeback->SetInteractable(false);
    popup->btnComeback = comeback->gameObject();

    ScreenKit::LocTitle("Lifetime", panel, "_lifetime_videos", 38, {900.0f, 56.0f}, {0.0f, 95.0f}, UiStyle::kGemLight);
    sky::Image* fill = UiStyle::CreateLoadingBar(panel, {860.0f, 60.0f}, {0.0f, 30.0f});
    auto* bar = fill->transform()->parent()->gameObject()->AddComponent<Game::UI::ProgressBar>();
    bar->img = fill;
    bar->txt = UiStyle::CreateTitle("Value", fill->transform()->parent(), "", 32, {840.0f, 50.0f}, {0.0f, 2.0f},
                                    sky::Color::White());
    popup->progressBar = bar;
    // Four frames centred on the panel: x is -357, -119, 119 and 357. Each is 225 wide, which
    // leaves gaps of 13.
    for (int i = 0; i < 4; ++i) {
        popup->frameGifts.emplace_back(Game::UI::FrameMoreG::Create(panel, {(i - 1.5f) * 238.0f, -340.0f}));
    }
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupMoreGifts::Init() {
    // Loading comes first because the texts, the frames and later the limit checks all read this
    // copy.
    if (const auto* loaded = sky::Resources::Load<Game::Data::MoreGiftData>(Game::Data::MoreGiftData::kPath)) {
        data = *loaded;
    } else {
        RVDebug::LogError(std::string("PopupMoreGifts: no gift table at ") + Game::Data::MoreGiftData::kPath +
                          "; the default ad limits stand");
    }
    if (auto* p = paramCoin.get()) p->SetParameter("VALUE", std::to_string(data.RewardCoinPerAds));
    if (auto* p = paramAds.get()) p->SetParameter("VALUE", std::to_string(data.TotalAdsPerDay));
    const auto* save = SAVE();
    if (auto* bar = progressBar.get()) bar->Init(static_cast<float>(save != nullptr ? save->TotalAdsWatch() : 0), kLifetimeTarget);
    for (size_t i = 0; i < frameGifts.size(); ++i) {
        auto* frame = frameGifts[i].get();
        if (frame == nullptr) continue;
        // Frames beyond the table are hidden, as they have no milestone to show; table entries
        // past the last frame are not displayed.
        if (i >= data.listInfo.size()) {
            frame->gameObject()->SetActive(false);
            continue;
        }
        frame->Init(data.listInfo[i]);
    }
    BasePopup::Init();
}

// The two ad counts have different jobs: today's drives the limit and the choice of button, the
// lifetime one drives the bar and the frames. A missing daily record reads as 0 ads.
void PopupMoreGifts::UpdateState() {
    const auto* save = SAVE();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    const int today = daily != nullptr ? daily->TotalAdsWatch() : 0;
    if (auto* t = txtCountAds.get()) t->SetText(std::to_string(today) + "/" + std::to_string(data.TotalAdsPerDay));
    if (auto* bar = progressBar.get()) bar->UpdateValue(static_cast<float>(save != nullptr ? save->TotalAdsWatch() : 0));
    const bool more = !data.ReachedLimited(today);
    if (auto* b = btnGet.get()) b->SetActive(more);
    if (auto* b = btnComeback.get()) b->SetActive(!more);
    // Frames are refreshed with the popup because a new ad can reach a milestone: a lifetime count
    // going from 9 to 10 opens a gift that needs 10.
    for (auto& ref : frameGifts) {
        if (auto* frame = ref.get()) frame->UpdateState();
    }
}

void PopupMoreGifts::_OnClick_WatchAds() {
    SoundWhenClick();
    const auto* save = SAVE();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    // The limit is read from the save at the click, not inferred from which button is visible.
    // Without a daily record no ad starts, since it could not be counted.
    if (daily == nullptr || data.ReachedLimited(daily->TotalAdsWatch())) return;
    // If the popup is gone when the answer comes, the reference gives null and the ad is neither
    // counted nor paid.
    sky::Ref<PopupMoreGifts> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool success) {
            if (auto* popup = self.get()) popup->OnCompleted_WatchAds(success);
        },
        kAdPlace, 1);
}

void PopupMoreGifts::OnCompleted_WatchAds(bool success) {
    if (!success) return;
    // The records are fetched anew instead of being carried over from the click, so the counts
    // raised below are the current ones.
    auto* save = SAVE();
    auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    // The day may have run out while the ad played (a late answer): the limit holds.
    if (data.ReachedLimited(daily->TotalAdsWatch())) {
        RVDebug::LogWarning("PopupMoreGifts: today's ads are used up; the late ad pays nothing");
        return;
    }
    // Both counts go up along with the payment: the daily one moves towards the limit, the
    // lifetime one towards the gifts.
    daily->SetTotalAdsWatch(daily->TotalAdsWatch() + 1);
    save->SetTotalAdsWatch(save->TotalAdsWatch() + 1);
    save->Currency_Earn(Game::Data::CurrencyType::Coin, data.RewardCoinPerAds, Game::Save::CurrencyReason::WatchAdsMoreGifts);
    if (auto* effect = sky::FindObjectOfType<Game::UI::CollectItemEffect>()) {
        effect->Inito(data.RewardCoinPerAds, Game::Data::ItemType::Coin);
    }
    UpdateState();
}

void PopupMoreGifts::_OnClick_Close() {
    // Closing comes first: ShowHomeWhenOff opens the home screen only when no registered popup
    // reports showing, and this one could still count before it closes.
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

}  // namespace Game::UI::Popup
