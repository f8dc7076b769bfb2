#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/collection/BasicToggle.h"
#include "game/data/CurrencyType.h"
#include "game/data/FighterType.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemType.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class Image;
class LocalizedText;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace sky

namespace Game::Data {
struct FighterInfo;
}
namespace Game::UI {
class ButtonColorControl;
class ItemCountShow;
}  // namespace Game::UI
namespace Tovrin::Collection::GameTutorial {
class TutorialControl;
}

namespace Game::UI {

enum class UpgradeType { None = 0, Power = 1, Bullet = 2 };

// A row of level pips with "current/max".
class UpgradeProgress : public sky::Behaviour {
public:
    UpgradeProgress() { m_receivesUpdates = false; }
    sky::Ref<sky::Text> txtProgress;
    sky::Ref<sky::Image> fill;
    float fullWidth = 0.0f;
    int current = 0;
    int max = 0;

    void Init(int currentValue, int maxValue);
    void UpdateLevel(int newLevel);

private:
    void Redraw();
};

// The price of one fighter's next power or bullet step, paid in coins, gems or rewarded ads.
class FrameFighterUpgrade : public sky::Behaviour {
public:
    FrameFighterUpgrade() { m_receivesUpdates = false; }
    UpgradeType type = UpgradeType::None;
    sky::Ref<UpgradeProgress> upgradeProgress;
    sky::Ref<sky::GameObject> btnMax, btnUp, btnAds, notif;
    sky::Ref<ItemCountShow> item;
    sky::Ref<sky::Text> txtAds;
    int fighterId = 0;
    Game::Data::CurrencyType currency = Game::Data::CurrencyType::Coin;
    int price = 0;
    std::function<void(int)> onLevelTooLow;
    std::function<void()> onUpgraded;

    void Inito(int id);
    void UpdateState();
    void Upgrade();
    void _OnClick_Upgrade();
    void _OnClick_Ads();
    void OnCompleted_WatchAds(bool success);
    // Steps bought, and steps there are.
    int Step() const;
    int Steps() const;
    bool IsPassLevelForUpgrade();

private:
    const Game::Data::FighterInfo* Info() const;
};

// A fighter of the hangar strip.
class ButtonChooseFighter : public Tovrin::Collection::BasicToggle {
public:
    ButtonChooseFighter() { m_receivesUpdates = false; }
    int fighterId = 0;
    sky::Ref<ButtonColorControl> btnColor;
    sky::Ref<sky::Image> icon;
    std::function<void(int)> onChoose;

    void SetOn() override;
    void SetOff() override;
};

// The big animated fighter of the hangar: the chosen one flies in from below.
class FighterCenterControl : public sky::Behaviour {
public:
    FighterCenterControl() { m_receivesUpdates = false; }
    sky::Ref<sky::SkeletonGraphic> anim;
    float defaultScale = 1.0f;
    int fighterId = -1;
    bool isSkin = false;

    void ChangeFighter(int id, bool skin);
};

}  // namespace Game::UI

namespace Game::UI::Popup {

class PopupOutfit;

// The hangar: the seven fighters, their unlock, power and bullet upgrades, the transformer and the outfit.
class PopupFighter : public BasePopup {
public:
    int fighterId = -1;
    int currentTab = 0;
    std::vector<sky::Ref<Game::UI::ButtonChooseFighter>> btnChoses;
    sky::Ref<Game::UI::FighterCenterControl> fighterCenter;
    sky::Ref<sky::LocalizedText> locFighterName, locTitle;
    sky::Ref<sky::Text> txtCP, txtTotalCP;
    sky::Ref<sky::GameObject> tabFighter, tabTransformer;
    // Fighter tab.
    sky::Ref<sky::GameObject> objUpgrade, objLock;
    sky::Ref<Game::UI::FrameFighterUpgrade> upPower, upBullet;
    sky::Ref<Game::UI::ItemCountShow> itemRequireToUnlock;
    // Transformer tab.
    sky::Ref<sky::GameObject> objTfUpgrade, objTfLock, btnTfMax, btnTfUpgrade;
    sky::Ref<sky::Text> txtDamageBouns;
    sky::Ref<sky::LocalizedText> paramDamage, locTfTitle;
    sky::Ref<Game::UI::ItemCountShow> itemCardHave, itemRequireToUpgrade, itemRequireToUnlockTf;
    sky::Ref<Game::UI::UpgradeProgress> upProgress;
    sky::Ref<PopupOutfit> popupSkin;
    // The fighter's real-money offer, beside its currency unlock.
    sky::Ref<sky::GameObject> btnBuyByIap, btnUnlock;
    // The first-visit walk through the upgrades.
    sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl> tutorialControl;

    static PopupFighter* Create(sky::Transform* parent, PopupOutfit* outfit);

    int FighterId() const { return fighterId; }
    void Show() override;
    void _OnClick_Close() override;
    void ShowTab(int tab);
    void Change(int id);
    void _OnClick_Next();
    void _OnClick_Pre();
    void ChooseFighterFromSale(int id);
    void _OnClick_Unlock();
    void _OnClick_BuyByIap();
    void CompleletedTutorial();
    void _OnClick_Skin();
    void _OnClick_Test();
    void _OnClick_TfUpgrade();
    void _OnClick_TfUnlock();
    void ChangeFighterSkin();
    void Redraw();
    // Combat power of a fighter as the hangar shows it.
    static int Fighter_CP(int id);

protected:
    void UpdateState() override;

private:
    const Game::Data::FighterInfo* Info() const;
    void UpdateDetail();
    void UpdateUpgrade();
    void UpdateTransformer();
    void NotEnoughCard();
};

// A fighter's outfit: craft it from cards, wear it or take it off, fly it.
class PopupOutfit : public BasePopup {
public:
    Game::Data::FighterType currentFighter = Game::Data::FighterType::Fighter1;
    sky::Ref<sky::Text> txtDmgBouns, txtCountCard;
    sky::Ref<sky::GameObject> frameLock, frameUnlock;
    sky::Ref<sky::LocalizedText> locUse, locName;
    sky::Ref<sky::Image> outfitCard;
    sky::Ref<Game::UI::FighterCenterControl> centerControl;
    sky::Ref<Game::UI::ButtonColorControl> btnUse;
    sky::Ref<PopupFighter> popupFighter;
    // The outfit's real-money offer, beside crafting it from cards.
    sky::Ref<sky::GameObject> btnIAP, btnCraft;
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::None;
    Game::Data::ItemType cardType = Game::Data::ItemType::None;
    int value = 0;

    static PopupOutfit* Create(sky::Transform* parent);
    void Show(Game::Data::FighterType fighter);
    void _OnClick_Use();
    void _OnClick_Craft();
    void _OnClick_Buy();
    void _OnClick_Test();
    void _OnClick_Close() override;
    bool IsWorn() const;

protected:
    void UpdateState() override;

private:
    void CheckBtnUseState();
};

}  // namespace Game::UI::Popup
