#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/BounsType.h"
#include "game/data/DailyChallengerData.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class LocalizedText;
class Sprite;
class Transform;
}  // namespace sky

namespace Tovrin::Collection {
class BasicToggle;
}

namespace Game::UI {
class ItemCountShowType2;
}

namespace Game::UI::Popup {

// How the daily challenge takes its two paid runs. The store belongs to the shop; until a scene
// wires one, a request is logged and reported as not taken, so nothing changes.
struct DailyOffers {
    using Taker = std::function<void(Game::Data::IAP_Product, std::function<void(bool)>)>;
    static Taker& Take();
    static void Request(Game::Data::IAP_Product product, std::function<void(bool)> done);
};

// The row of daily-challenge rewards in force: the row of the highest passed level, the last row
// once the campaign has outgrown the table.
Game::Data::DC_Items DailyRewardRow(Game::Data::BounsType tier);

// The choice of fighter before the X2 run, or of transformer before the X4 run.
class PopupChooseFighterDailyChallenger : public BasePopup {
public:
    std::vector<Game::Data::ItemType> fighterType;
    std::vector<Game::Data::ItemType> transformType;
    std::vector<sky::Ref<Tovrin::Collection::BasicToggle>> btnChoses;
    std::vector<sky::Ref<sky::Image>> chooseIcons;
    sky::Ref<sky::LocalizedText> locTitle;

    static PopupChooseFighterDailyChallenger* Create(sky::Transform* parent);

    void _OnClick_ChangeFighter(int index);
    void _OnClick_Start();

protected:
    void UpdateState() override;
};

// The entry screen: the rewards of the next tier and its play button.
class PopupDailyChallenger : public BasePopup {
public:
    sky::Ref<PopupChooseFighterDailyChallenger> popChooseFighter;
    sky::Ref<sky::GameObject> popupComeback;
    // Card, coin and gem, in this order.
    std::vector<sky::Ref<Game::UI::ItemCountShowType2>> gifts;
    sky::Ref<sky::LocalizedText> locDetailUp;
    sky::Ref<sky::LocalizedText> locDetailDown;
    sky::Ref<sky::Button> btnFree;
    sky::Ref<sky::Button> btnPrice;
    sky::Ref<sky::GameObject> objEffect;
    sky::Ref<sky::Image> imgBoss;

    static PopupDailyChallenger* Create(sky::Transform* parent);

    void Show() override;
    void CheckShow() override;
    void _OnClick_Close() override;
    void _OnClick_PlayNormal();
    void _OnClick_PlayIAP();
    void OnCompleted_BuyPackX2(bool isSuccess);
    void OnCompleted_BuyPackX4(bool isSuccess);
    void PlayX2();
    void PlayX4();
    void AutoPlay();

protected:
    void UpdateState() override;

private:
    void PlayNormal();
    void PlayPaid(Game::Data::BounsType next);
    void OnChangeState();
    Game::Data::BounsType CurrentState() const;
    void SetCurrentState(Game::Data::BounsType value);
};

// The end of a daily-challenge run, in the gameplay scene: the result, the rewards and the next tier.
class PopupEndDailyChallenger : public BasePopup {
public:
    std::shared_ptr<sky::Sprite> sprNoCard;
    std::shared_ptr<sky::Sprite> sprBgWin;
    std::shared_ptr<sky::Sprite> sprBgLose;
    sky::Ref<sky::GameObject> objRandomCard;
    sky::Ref<sky::Image> imgBG;
    // Coin, gem and card, in this order.
    std::vector<sky::Ref<Game::UI::ItemCountShowType2>> rewards;
    sky::Ref<sky::LocalizedText> locTitle;
    sky::Ref<sky::LocalizedText> locDescriptionUp;
    sky::Ref<sky::LocalizedText> locDescriptionDown;
    sky::Ref<sky::LocalizedText> locBooster;
    sky::Ref<sky::Button> btnIap;
    std::vector<Game::Data::ItemValue> gifts;

    static PopupEndDailyChallenger* Create(sky::Transform* parent);

    void _OnClick_Play();
    void _OnClick_Home();
    void OnCompleted_BuyItemX2(bool isSuccess);
    void OnCompleted_BuyItemX4(bool isSuccess);
    // Whether this run's rewards have been paid.
    bool Paid() const { return m_paid; }

protected:
    void UpdateState() override;

private:
    bool m_paid = false;
    bool m_cardDrawn = false;
    Game::Data::ItemType m_card = Game::Data::ItemType::TransformCard1;
};

}  // namespace Game::UI::Popup
