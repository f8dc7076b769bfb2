#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/ItemValue.h"
#include "game/data/MoreGiftData.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class LocalizedText;
class Sprite;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI {

// One milestone gift of the more-gifts screen: opens once the lifetime count of its ads reaches
// the threshold, and is claimed once.
class FrameMoreG : public sky::Behaviour {
public:
    ItemCustomConfig config;
    std::shared_ptr<sky::Sprite> giftImages[2];
    std::vector<sky::Ref<ItemCountShow>> gifts;
    sky::Ref<sky::Text> txtCount;
    sky::Ref<sky::Button> btnGift;
    sky::Ref<sky::GameObject> objTick;
    int id = 0;
    int adsRequire = 0;
    std::vector<Game::Data::ItemValue> items;

    static FrameMoreG* Create(sky::Transform* parent, sky::Vec2 position);
    void Init(const Game::Data::MoreGiftInfo& info);
    void UpdateState();
    void _OnClick_Gift();
    bool IsEnoughAds() const;
    // The gift bobs while it waits to be opened.
    bool IsAnimating() const { return m_animating; }
    void Update() override;

private:
    bool m_animating = false;
    float m_time = 0.0f;
};

}  // namespace Game::UI

namespace Game::UI::Popup {

// More gifts: coins for each rewarded ad up to a daily number, and milestone gifts by the
// lifetime number of those ads.
class PopupMoreGifts : public BasePopup {
public:
    static constexpr const char* kAdPlace = "WatchAdsMoreGifts";
    // The lifetime count the progress bar measures against.
    static constexpr int kLifetimeTarget = 100;

    Game::Data::MoreGiftData data;
    sky::Ref<sky::LocalizedText> paramCoin;
    sky::Ref<sky::LocalizedText> paramAds;
    sky::Ref<sky::Text> txtCountAds;
    sky::Ref<Game::UI::ProgressBar> progressBar;
    sky::Ref<sky::GameObject> btnGet;
    sky::Ref<sky::GameObject> btnComeback;
    std::vector<sky::Ref<Game::UI::FrameMoreG>> frameGifts;

    static PopupMoreGifts* Create(sky::Transform* parent);

    void _OnClick_WatchAds();
    void _OnClick_Close() override;
    void OnCompleted_WatchAds(bool success);
    // Redraws from the saves (after each ad and each milestone claim).
    void Refresh() { UpdateState(); }

protected:
    void Init() override;
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
