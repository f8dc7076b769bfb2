#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/ItemValue.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class LocalizedText;
class Transform;
}  // namespace sky

namespace Game::UI {

// One day of the daily-gift calendar: its number, its rewards and whether it is past, today or
// still to come.
class FrameDailyGift : public sky::Behaviour {
public:
    FrameDailyGift() { m_receivesUpdates = false; }

    ItemCustomConfig config;
    sky::Ref<sky::LocalizedText> paramDay;
    std::vector<sky::Ref<ItemCountShow>> items;
    sky::Ref<sky::GameObject> highlight;
    sky::Ref<sky::GameObject> faded;
    int id = 0;

    // A cell of the calendar under `parent`, with room for three rewards.
    static FrameDailyGift* Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position);

    void Inito(int dayId, const std::vector<Game::Data::ItemValue>& rewards);
    // `currentDay` is the day to claim next; `highlightToday` is false while only the plain claim
    // of today is taken.
    void CheckState(int currentDay, bool highlightToday);
};

}  // namespace Game::UI

namespace Game::UI::Popup {

// The claim dialog of the daily gift: claim the day's rewards plainly or doubled for an ad, then
// the result panel with what was granted.
class PopupX2Daily : public BasePopup {
public:
    static constexpr const char* kAdPlace = "X2DailyGift";

    Game::UI::ItemCustomConfig config;
    sky::Ref<sky::GameObject> objX2;
    sky::Ref<sky::GameObject> objClaim;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> items;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> claimItems;
    std::vector<Game::Data::ItemValue> itemValues;
    bool isShowClaim = false;
    // Run once when a claim is made, then cleared. A caller sets it (never adds to it), so one
    // claim runs one redraw however often the dialog was opened and closed before.
    std::function<void()> onClaim;

    static PopupX2Daily* Create(sky::Transform* parent);

    void Show(const std::vector<Game::Data::ItemValue>& rewards, bool showClaim);
    void ShowClaim(bool isX2);
    void _OnClick_Claim();
    void _OnClick_ClaimX2();
    void _OnClick_Close() override;
    void OnCompleted_WatchAds(bool success);

protected:
    void UpdateState() override;

private:
    using BasePopup::Show;
};

// The daily gift: a calendar of 28 days whose next day the player claims once a calendar day,
// plainly or doubled; after a plain claim the same rewards can be claimed once more for an ad.
class PopupDailyGift : public BasePopup {
public:
    static constexpr const char* kMoreAdPlace = "WatchX2ToClaimMoreDailyGift";

    sky::Ref<sky::Transform> listParent;
    sky::Ref<sky::LocalizedText> locTitle;
    sky::Ref<sky::GameObject> btnBack;
    sky::Ref<sky::GameObject> btnClaim;
    sky::Ref<sky::GameObject> btnClaimMore;
    sky::Ref<PopupX2Daily> popupX2;
    std::vector<sky::Ref<Game::UI::FrameDailyGift>> frames;
    std::vector<Game::Data::ItemValue> currentItems;

    static PopupDailyGift* Create(sky::Transform* parent, PopupX2Daily* dialog);

    void _OnClick_Claim();
    void _OnClick_ClaimMore();
    void _OnClick_Close() override;
    void OnCompleted_WatchMore(bool success);

    // The rewards of the day in question: the day to claim while today's gift is open, the day
    // just claimed once it is taken (day 27 when the cycle has just started again).
    static std::vector<Game::Data::ItemValue> ItemsOfToday();

protected:
    void Init() override;
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
