#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/CurrencyType.h"
#include "game/data/DealType.h"
#include "game/data/FighterType.h"
#include "game/data/IAPData.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemValue.h"
#include "game/data/MonthlyPassData.h"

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

class ItemCountShow;
class CustomGridControl;

// The ribbon naming a pack's deal.
class FrameDeal : public sky::Behaviour {
public:
    FrameDeal() { m_receivesUpdates = false; }
    sky::Ref<sky::Image> imgBg;
    sky::Ref<sky::Text> txt;
    sky::Ref<sky::LocalizedText> loc;
    void Inito(Game::Data::DealType type);
};

// A coin or gem pack of the shop.
class FrameCurrencyPack : public sky::Behaviour {
public:
    FrameCurrencyPack() { m_receivesUpdates = false; }
    sky::Ref<FrameDeal> deal;
    sky::Ref<sky::Image> imgMain;
    sky::Ref<sky::GameObject> objRemoveAds, objBouns, btnPrice, btnAds;
    sky::Ref<ItemCountShow> itemCurrency, itemBouns;
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::None;
    std::vector<Game::Data::ItemValue> items;

    static FrameCurrencyPack* Create(sky::Transform* parent, sky::Vec2 size);
    void Inito(const Game::Data::CurrencyPackInfo& info);
    void _OnClick_BuyPack();
    // A pack's ad view counts against the day's free views of the pack's currency.
    void _OnClick_Ads();

    // What a taken pack or a watched ad grants: its items with the VIP bonus, shown.
    static void ClaimItem(const std::vector<Game::Data::ItemValue>& items);
};

// The free coins or gems for a rewarded ad, a limited number of times a day.
class FrameFreeCurrency : public sky::Behaviour {
public:
    Game::Data::CurrencyType currencyType = Game::Data::CurrencyType::Coin;
    int value = 0;
    sky::Ref<ItemCountShow> itemShow;
    sky::Ref<sky::LocalizedText> paramRemain;
    sky::Ref<sky::GameObject> txtRefresh;
    sky::Ref<sky::Button> btnWatch;

    static FrameFreeCurrency* Create(sky::Transform* parent, sky::Vec2 size, Game::Data::CurrencyType currency,
                                     int amount);
    void OnEnable() override;
    void UpdateState();
    void _OnClick_WatchAds();
    void OnCompleted_Watch(bool success);
    // The views of this currency left today (0 without a daily save).
    int ViewsLeft() const;
};

// An item pack of the shop.
class FrameItemPack : public sky::Behaviour {
public:
    FrameItemPack() { m_receivesUpdates = false; }
    sky::Ref<sky::GameObject> objNew;
    sky::Ref<ItemCountShow> item;
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::None;
    std::vector<Game::Data::ItemValue> items;

    static FrameItemPack* Create(sky::Transform* parent, sky::Vec2 size);
    void Inito(const Game::Data::ItemPackInfo& info);
    void _OnClick_Buy();
};

// The base of the frames whose offer runs its own success path.
class BaseFrameIAP : public sky::Behaviour {
public:
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::None;

    void _OnClick_Buy();
    virtual void UpdateAfterBuy() {}
    virtual void OnCompleted_Buy(bool /*success*/) {}
    // What a taken product grants, held by value: the store may answer after the frame is gone
    // (the shop closed, the scene changed), and a paid product is granted all the same.
    virtual std::function<void()> Grant() const { return {}; }
};

// A bundle: currency, items and fighter unlocks.
class FramePackPack : public BaseFrameIAP {
public:
    FramePackPack() { m_receivesUpdates = false; }
    sky::Ref<ItemCountShow> itemCurrency;
    sky::Ref<CustomGridControl> gridControl;
    sky::Ref<sky::GameObject> objNew, objUnlock;
    std::vector<Game::Data::ItemValue> items;
    bool isUnlockAllFighter = false;
    std::vector<Game::Data::FighterType> unlockFighters;
    std::vector<sky::Ref<ItemCountShow>> shown;

    static FramePackPack* Create(sky::Transform* parent, sky::Vec2 size);
    void Inito(const Game::Data::ItemPackInfo& info);
    void OnCompleted_Buy(bool success) override;
    std::function<void()> Grant() const override;
    // Grants a taken bundle: its items, then its fighters.
    static void Grant(const std::vector<Game::Data::ItemValue>& items,
                      const std::vector<Game::Data::FighterType>& fighters);
};

// Removing forced ads, with a coin bonus.
class FrameRemoveAds : public BaseFrameIAP {
public:
    sky::EventList<> onBuy;
    sky::Ref<ItemCountShow> itemCoin;

    static FrameRemoveAds* Create(sky::Transform* parent, sky::Vec2 size);
    void OnEnable() override;
    void OnCompleted_Buy(bool success) override;
    std::function<void()> Grant() const override;
};

// Double coins for good (and forced ads off).
class FrameX2CoinPack : public BaseFrameIAP {
public:
    static FrameX2CoinPack* Create(sky::Transform* parent, sky::Vec2 size);
    void Inito();
    void OnCompleted_Buy(bool success) override;
    std::function<void()> Grant() const override;
};

// The monthly pass where a scene sells it outside its own screen.
class FrameMonthlyPack : public BaseFrameIAP {
public:
    Game::Data::MonthlyPassData data;
    static FrameMonthlyPack* Create(sky::Transform* parent, sky::Vec2 size, const Game::Data::MonthlyPassData& pass);
    void OnEnable() override;
    void OnCompleted_Buy(bool success) override;
    std::function<void()> Grant() const override;
};

// An endless pack: tickets and sweeps, with a bonus the first time it is taken.
class FrameEndlessPack : public BaseFrameIAP {
public:
    sky::Ref<sky::GameObject> objNew, objBonus;
    sky::Ref<CustomGridControl> gridControl;
    sky::Ref<sky::Image> imgTittle, imgBg;
    std::shared_ptr<sky::Sprite> sprTittleSuper, sprBgSuper;
    sky::Ref<sky::Text> txtTittle;
    sky::Ref<sky::LocalizedText> locTittle;
    sky::Color colorSuper{1.0f, 0.79f, 0.24f, 1.0f};
    // Drawn with the super look whatever its place (else the second endless frame of its parent is).
    bool superLook = false;
    std::vector<Game::Data::ItemValue> items;
    Game::Data::ItemPackInfo data;
    std::vector<sky::Ref<sky::GameObject>> listObj;
    std::function<void()> callback;

    static FrameEndlessPack* Create(sky::Transform* parent, sky::Vec2 size);
    void Inito(const Game::Data::ItemPackInfo& info, std::function<void()> onBought);
    void OnEnable() override;
    void OnCompleted_Buy(bool success) override;
    std::function<void()> Grant() const override;
    bool IsSuper() const;

    // Whether the pack sold as `iap` was ever taken (its first-time bonus is gone).
    static bool IsTaken(Game::Data::IAP_Product iap);

private:
    sky::Color m_baseTitleColor = sky::Color::White();
    std::shared_ptr<sky::Sprite> m_baseTitle, m_baseBg;
    bool m_lookKept = false;
};

}  // namespace Game::UI
