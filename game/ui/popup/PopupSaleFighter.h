#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/DateTime.h"
#include "game/data/IAP_Product.h"
#include "game/data/SaleFighterData.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class LocalizedText;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace sky

namespace Tovrin::Collection {
class TimeCountdown;
}

namespace Game::UI::Popup {

class PopupFighter;

// The daily fighter sale: on each of four new days a time-limited sale of fighter 4, 5, 6 and 7
// in turn, or of the outfit of fighter 4 or 5 when that fighter is owned already.
class PopupSaleFighter : public BasePopup {
public:
    static constexpr int kLastCase = 3;

    Game::Data::SaleFighterData data;
    std::string a_Idle = "Fighter_Idle";
    sky::Ref<sky::SkeletonGraphic> animFighter;
    sky::Ref<Tovrin::Collection::TimeCountdown> countDown;
    // The home screen's sale button; may be absent.
    sky::Ref<sky::GameObject> btnSaleFighter;
    // The fighter screen the bought fighter is shown in; looked up by type when not set.
    sky::Ref<PopupFighter> tabFighter;
    sky::Ref<sky::GameObject> txtFighter, txtSkin;
    sky::Ref<sky::LocalizedText> locFighterName;
    int fighterId = 3;
    bool isSkin = false;
    bool isSale = false;
    Game::Data::IAP_Product iapSale = Game::Data::IAP_Product::None;

    static PopupSaleFighter* Create(sky::Transform* parent);

    void Show() override;
    void CheckShow() override;
    void _OnClick_Buy();
    void _OnClick_Test();
    void ShowPopupFighter();

    // The end of the current sale day's sale: its start plus the sale's length, in the one time
    // unit the countdown uses too.
    sky::DateTime SaleEnd(const sky::DateTime& start) const;
    void CheckSaleState();
    void SetSaleFighter(int saleCase);

protected:
    void Init() override;
    void UpdateState() override;

private:
    void SetupCountdown();
    void OnCompleted_Buy(Game::Data::IAP_Product taken);
};

}  // namespace Game::UI::Popup
