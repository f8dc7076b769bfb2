#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/data/MonthlyPassData.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class LocalizedText;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI {
class ButtonColorControl;
class ItemCountShow;
}  // namespace Game::UI

namespace Game::UI::Popup {

// The monthly pass: buying it, then claiming its daily reward while it runs.
class PopupMonthlyPass : public BasePopup {
public:
    Game::Data::MonthlyPassData data;
    sky::Ref<sky::GameObject> objBuy, objClaim, objEffect;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> dayItems, totalItems, dayClaimItems;
    sky::Ref<Game::UI::ItemCountShow> itemBuy;
    sky::Ref<Game::UI::ButtonColorControl> btnColor;
    sky::Ref<sky::Text> txtDayLeft;
    sky::Ref<sky::LocalizedText> locClaim, paramBenefit;
    sky::Ref<sky::Button> btnClaim;

    static PopupMonthlyPass* Create(sky::Transform* parent);

    void _OnClick_Buy();
    void _OnClick_Claim();
    // The day of the pass shown, 1 on the day it is taken to 30 on its last.
    int DayOfPass() const;

protected:
    void Init() override;
    void UpdateState() override;

private:
    void UpdateClaimButton();
};

}  // namespace Game::UI::Popup
