#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/collection/BasicToggle.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/data/CurrencyType.h"
#include "game/data/DifficultType.h"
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

namespace Game::UI {
class ButtonColorControl;
class ItemCountShow;
}  // namespace Game::UI

namespace Game::UI::Popup {
class PopupBuyBooster;
}
namespace Tovrin::Collection::GameTutorial {
class TutorialControl;
}

namespace Game::UI {

// One difficulty of the pre-level screen; the three share one group.
class ButtonChooseDifficult : public Tovrin::Collection::BasicToggle {
public:
    ButtonChooseDifficult() { m_receivesUpdates = false; }
    Game::Data::DifficultType type = Game::Data::DifficultType::Normal;
    sky::Ref<sky::GameObject> objSelected;
    std::function<void(Game::Data::DifficultType)> onClick;

    void SetOn() override;
    void SetOff() override;
};

// A booster or fighter token of the chooser: on means "take one into the run".
class ButtonChooseItem : public Tovrin::Collection::BasicToggle {
public:
    ButtonChooseItem() { m_receivesUpdates = false; }
    Game::Data::ItemType type = Game::Data::ItemType::None;
    // Coins for one more when the stock is out.
    int price = 0;
    float scale = 1.0f;
    sky::Ref<ButtonColorControl> btnColor;
    sky::Ref<sky::Image> icon;
    sky::Ref<sky::Text> txtAmount;
    int currentValue = 0;
    sky::Ref<Game::UI::Popup::PopupBuyBooster> popupBuyBooster;

    Game::Data::ItemType Type() const { return type; }
    void OnEnable() override;
    void Inito();
    void GetValue();
    // The button: an item out of stock opens the purchase dialog and leaves the current choice as it is.
    void Click();
    void SetOn() override;
    void SetOff() override;
    void CallBackWhenBuy();

private:
    void ShowBuy();
};

}  // namespace Game::UI

namespace Game::UI::Popup {

// Buys one booster or fighter token with coins.
class PopupBuyBooster : public BasePopup {
public:
    sky::Ref<sky::Image> iconItem;
    sky::Ref<Game::UI::ItemCountShow> priceShow;
    Game::Data::ItemType itemType = Game::Data::ItemType::None;
    Game::Data::CurrencyType currencyType = Game::Data::CurrencyType::Coin;
    int price = 0;
    std::function<void()> onBuyCallBack;

    static PopupBuyBooster* Create(sky::Transform* parent);
    void SetInfo(Game::Data::ItemType item, Game::Data::CurrencyType currency, int value, float scale,
                 std::function<void()> callback);
    void _OnClick_Buy();
};

// The boosters and fighter tokens a run can take.
class PopupChooseFighter : public BasePopup {
public:
    std::vector<sky::Ref<Game::UI::ButtonChooseItem>> items;
    std::vector<sky::Ref<Game::UI::ButtonChooseItem>> fighters;
    sky::Ref<sky::SkeletonGraphic> animFighter;

    static PopupChooseFighter* Create(sky::Transform* parent, PopupBuyBooster* buy);
    void Show(sky::SkeletonGraphic* preview);
    void Hide() override;
    void AddUsedItem();
    void OffItems();
    static int ConvertItemTypeToFighterId(Game::Data::ItemType type);
    // The fighter the preview shows for the current choice.
    int ChosenFighter() const;
};

// The pre-level screen: level, stars, difficulty, boosters and fighter, start.
class PopupLevelEquipment : public BasePopup {
public:
    static constexpr const char* NOT_ENOUGH_STAR = "_not_enough_stars_play_diff";
    static constexpr const char* NOT_COMPLETED_HARD = "_completed_hard_mode_first";

    sky::Ref<sky::LocalizedText> paramLevel, paramWave, paramReqire;
    sky::Ref<sky::Text> txtReward, txtStar;
    sky::Ref<sky::LocalizedText> locNotEnoughRequire;
    sky::Ref<sky::SkeletonGraphic> animFighter;
    std::vector<sky::Ref<Game::UI::ButtonChooseDifficult>> btnDifficults;
    sky::Ref<sky::GameObject> objCanStart, objCantStart;
    sky::Ref<PopupBuyBooster> popBuyBooster;
    sky::Ref<PopupChooseFighter> popupChooseFighter;
    // The first-visit walk through difficulty, boosters and start.
    sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl> tutorial;

    int level = 0;
    int totalStar = 0;
    bool isEnoughHardStar = false;
    bool isEnoughHellStar = false;

    static PopupLevelEquipment* Create(sky::Transform* parent, PopupChooseFighter* chooser, PopupBuyBooster* buy);

    void ChangeDifficult(Game::Data::DifficultType type);
    void _OnClick_Start();
    void _OnClick_Change();
    void _OnClick_Close() override;
    void _OnCompleted_Tutorial();
    bool CanStart() const;

protected:
    void UpdateState() override;

private:
    void ChangeStartState(bool allowed);
    void ShowReward();
};

}  // namespace Game::UI::Popup
