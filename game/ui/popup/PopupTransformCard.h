#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/DropRateData.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class LocalizedText;
class Text;
class Transform;
}  // namespace sky
namespace Game::UI {
class ButtonColorControl;
class ItemCountShow;
class ProgressBar;
}  // namespace Game::UI

namespace Game::UI::Popup {

class FrameDropRate;
class PopupTransformCard;

// How a screen takes a paid offer: the shop's store answers with whether it was taken. Until a
// store is set, an offer cannot be taken (logged) and nothing changes.
struct OfferGate {
    using Taker = std::function<void(Game::Data::IAP_Product, std::function<void(bool)>)>;
    static Taker& Current();
    static void Take(Game::Data::IAP_Product product, std::function<void(bool)> onResult);
};

// The chance of each fighter's card in a pack.
class PopupDropRateTransformCard : public BasePopup {
public:
    std::vector<sky::Ref<FrameDropRate>> frames;
    Game::Data::DropRateData data;

    static PopupDropRateTransformCard* Create(sky::Transform* parent);
    void Show(const Game::Data::DropRateData& table);

protected:
    void UpdateState() override;
};

// One card pack: the common one is bought with coins or gems, the premium one is an offer; each
// has a daily limit, and every fifth premium pack adds a bonus item.
class FrameTransformerCardPack : public sky::Behaviour {
public:
    FrameTransformerCardPack() { m_receivesUpdates = false; }
    static constexpr int kPremiumCycle = 5;

    int id = 0;
    int maxPerDay = 1;
    Game::Data::DropRateData dropRateData;
    Game::Data::ItemValue Price;
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::zkv_transformercard;
    int idFighter1 = 0;
    int idFighter2 = 1;
    sky::Color paramColor = sky::Color::White();
    Game::Data::ItemType bounsItem[2] = {Game::Data::ItemType::BoxEpic, Game::Data::ItemType::BoxUnique};
    sky::Ref<PopupTransformCard> popupTransformCard;
    sky::Ref<sky::LocalizedText> paramRemain;
    sky::Ref<sky::Button> btnBuy;
    sky::Ref<Game::UI::ButtonColorControl> btnColor;
    sky::Ref<Game::UI::ItemCountShow> item;
    sky::Ref<Game::UI::ProgressBar> progressBar;
    sky::Ref<sky::LocalizedText> paramFighter;
    std::vector<Game::Data::ItemValue> items;

    void OnEnable() override { Inito(); }
    void Inito();
    void _OnClick_Buy();
    void _OnClick_DropRate();

protected:
    void ShowGetRandomCard();

private:
    void CHeckIfOutOff(int remain);
    void GetRandomCard();
    void OnCanBuyPack();
    void OnCompleted_BuyPack(bool isSuccess);
};

// The two transformer card packs.
class PopupTransformCard : public BasePopup {
public:
    std::vector<sky::Ref<FrameTransformerCardPack>> packs;
    sky::Ref<PopupDropRateTransformCard> dropRate;

    static PopupTransformCard* Create(sky::Transform* parent, PopupDropRateTransformCard* dropRate);
    void ShowDropRate(const Game::Data::DropRateData& table);
    void _OnClick_Close() override;

protected:
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
