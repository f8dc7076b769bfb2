/*
 * Builds the rating prompt, decides when it appears and plays the short thank-you after a tap on a
 * star. CheckShow keeps its counter in the preference store and takes its pace from the remote
 * settings when there are any. A tap lights the stars, stores that the player has rated and starts
 * a routine that swaps the question for the thanks, waits, opens the rating service and hides the
 * popup. m_rating is set for that whole stretch, and it blocks further taps and keeps UpdateState
 * from undoing the swap.
 */
#include "game/ui/popup/PopupRate.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

namespace {

constexpr int kStarCount = 5;
constexpr float kStarSize = 150.0f;
// Distance between star centres; with stars 150 wide it leaves 8 units between neighbours.
constexpr float kStarGap = 158.0f;

// Text on the light inside of the panel: dark, without the outline the texts on dark art need.
void PlainInk(sky::Text* text) {
    if (text != nullptr) text->SetEffect(sky::Text::Effect::None);
}

}  // namespace

PopupRate* PopupRate::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupRate", parent, 56);
    auto* popup = screen.root->AddComponent<PopupRate>();
    popup->type = PopupType::Rate;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_rate_title", {900.0f, 1060.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    // Kept so that the close button can be locked during the thank-you.
    popup->btnClose = sky::Ref<sky::Button>(dialog.close);
    sky::Transform* panel = dialog.panel->transform();

    sky::Image* badge = sky::UiBuilder::CreateImage("Badge", panel, sky::Color::White(), {300.0f, 300.0f}, {0.0f, 250.0f});
    badge->SetRaycastTarget(false);
    badge->SetPreserveAspect(true);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/Promo/rate_badge")) badge->SetSprite(art);
    else badge->SetColor(UiStyle::kGold);

    // The stars stay on the panel through the thank-you, so the player sees the rating given.
    sky::RectTransform* row = sky::UiBuilder::CreateRect("Stars", panel, {kStarGap * kStarCount, kStarSize}, {0.0f, 20.0f});
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row on x = 0: the first star lands at (0 - 2) * 158 = -316, the third at 0
        // and the fifth at 316.
        const float x = (static_cast<float>(i) - (kStarCount - 1) * 0.5f) * kStarGap;
        sky::Button* star = ScreenKit::IconButton("Star" + std::to_string(i + 1), row->transform(),
                                                  "Sprites/UI/Promo/star_empty", {kStarSize, kStarSize}, {x, 0.0f});
        // A fresh constant for each star, captured by value, so each button reports its own number
        // from 1 to 5.
        const int count = i + 1;
        star->onClick().AddListener(popup, [popup, count] { popup->_OnClick_Rate(count); });
        // The lit picture lies over the empty star as its child and starts inactive. It takes no
        // raycasts, so taps still reach the button underneath.
        sky::Image* lit = sky::UiBuilder::CreateImage("Lit", star->transform(), sky::Color::White(), {kStarSize, kStarSize}, {});
        lit->SetRaycastTarget(false);
        lit->SetPreserveAspect(true);
        if (auto art = UiStyle::OptionalSprite("Sprites/UI/Promo/star_full")) lit->SetSprite(art);
        else lit->SetColor(UiStyle::kGold);
        lit->gameObject()->SetActive(false);
        popup->stars.emplace_back(lit->gameObject());
    }

    // The question and the thanks share the same spot on the panel, so only one of the two groups
    // may be active at a time.
    sky::RectTransform* ask = sky::UiBuilder::CreateRect("Rate", panel, {820.0f, 360.0f}, {0.0f, -250.0f});
    PlainInk(ScreenKit::LocTitle("Ask", ask->transform(), "_rate_ask", 48, {800.0f, 130.0f}, {0.0f, 60.0f}, UiStyle::kInk));
    PlainInk(ScreenKit::LocTitle("Hint", ask->transform(), "_rate_hint", 36, {780.0f, 110.0f}, {0.0f, -70.0f}, UiStyle::kSteel));
    popup->objRate = sky::Ref<sky::GameObject>(ask->gameObject());

    sky::RectTransform* thanks = sky::UiBuilder::CreateRect("ThankRate", panel, {820.0f, 360.0f}, {0.0f, -250.0f});
    ScreenKit::LocTitle("Thanks", thanks->transform(), "_rate_thanks", 70, {800.0f, 120.0f}, {0.0f, 60.0f}, UiStyle::kGold,
                        true);
    PlainInk(ScreenKit::LocTitle("Describe", thanks->transform(), "_rate_thanks_desc", 38, {780.0f, 120.0f}, {0.0f, -70.0f},
                                 UiStyle::kSteel));
    thanks->gameObject()->SetActive(false);
    popup->objThankRate = sky::Ref<sky::GameObject>(thanks->gameObject());
    ScreenKit::FinishScreen(screen);
    return popup;
}

bool PopupRate::Rated() { return sky::PrefStore::Current().GetInt(KEY_RATE, 0) == 1; }
// The default of -1 means nothing has been counted yet, which CheckShow tells apart from a count
// of 0.
int PopupRate::Count() { return sky::PrefStore::Current().GetInt(KEY_COUNT_ANDROID, -1); }

void PopupRate::CheckShow() {
    if (Rated()) return;
    const VMNetWork::RemoteSetting* remote = VMNetWork::RemoteSetting::current();
    // Without the remote values, the component's own starting values.
    const int startLevel = remote != nullptr ? remote->GetLevelStartShowRate() : 0;
    // Held to at least 1, the value that shows the prompt on every eligible check.
    const int step = std::max(1, remote != nullptr ? remote->Step_Rate() : 2);
    const auto* save = SAVE();
    const int highest = save != nullptr ? save->HighestLevelPassed() : -1;
    // Checks below the start level leave the counter untouched. Without a save, highest is -1,
    // which also fails against the fallback start level of 0.
    if (highest < startLevel) return;
    sky::PrefStore& prefs = sky::PrefStore::Current();
    int count = Count();
    // The first eligible check shows the prompt at once and starts the counter at 0.
    if (count == -1) {
        prefs.SetInt(KEY_COUNT_ANDROID, 0);
        prefs.Save();
        Show();
        return;
    }
    // With a step of 2, a stored 0 becomes 1 and nothing shows; the next check makes it 2, so 0 is
    // stored and the prompt shows.
    count += 1;
    const bool show = count >= step;
    if (show) count = 0;
    prefs.SetInt(KEY_COUNT_ANDROID, count);
    prefs.Save();
    if (show) Show();
}

void PopupRate::UpdateState() {
    for (const auto& star : stars) {
        if (sky::GameObject* s = star.get()) s->SetActive(false);
    }
    // While a thank-you is running, the two groups and the close button belong to IE_ThankRate and
    // are left alone.
    if (!m_rating) {
        if (sky::GameObject* o = objRate.get()) o->SetActive(true);
        if (sky::GameObject* o = objThankRate.get()) o->SetActive(false);
        if (sky::Button* b = btnClose.get()) b->SetInteractable(true);
    }
}

void PopupRate::_OnClick_Rate(int _countStar) {
    // One rating per showing: the stars take no second tap during the thank-you.
    if (m_rating) return;
    SoundWhenClick();
    m_rating = true;
    // The button stays locked until UpdateState runs again with m_rating cleared.
    if (sky::Button* b = btnClose.get()) b->SetInteractable(false);
    // The clamp keeps the loop inside the vector; a count of 4 lights indexes 0 to 3.
    const int lit = std::clamp(_countStar, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < lit; ++i) {
        if (sky::GameObject* s = stars[static_cast<size_t>(i)].get()) s->SetActive(true);
    }
    // Saved before the wait, so quitting during the thank-you still counts as rated.
    sky::PrefStore::Current().SetInt(KEY_RATE, 1);
    sky::PrefStore::Current().Save();
    StartRoutine("IE_ThankRate", IE_ThankRate());
}

sky::Routine PopupRate::IE_ThankRate() {
    if (sky::GameObject* o = objRate.get()) o->SetActive(false);
    if (sky::GameObject* o = objThankRate.get()) o->SetActive(true);
    co_await sky::WaitSeconds(kThankSeconds);
    if (sky::GameObject* o = objThankRate.get()) o->SetActive(false);
    VMSDK::QZ_Interface::Current().RateInApp();
    // Cleared before hiding, so that the next showing resets the panel and accepts a tap.
    m_rating = false;
    Hide();
}

}  // namespace Game::UI::Popup
