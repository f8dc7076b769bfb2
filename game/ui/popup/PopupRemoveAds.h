#pragma once

#include "engine/core/Object.h"
#include "game/data/IAP_Product.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// The remove-ads offer, shown every few level ends until forced ads are gone.
class PopupRemoveAds : public BasePopup {
public:
    static constexpr const char* KEY_COUNT = "CountShowRemoveAds";

    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::zkv_removeads;
    // The coin bonus shown, and granted when the offer is taken.
    int value = 6000;
    // The checks before the first showing, then between showings (the remote values' defaults).
    int levelShow = 5;
    int stepShow = 2;
    sky::Ref<sky::GameObject> objBouns;
    sky::Ref<sky::Text> txtValue;

    static PopupRemoveAds* Create(sky::Transform* parent);

    void CheckShow() override;
    void _OnClick_Buy();

    static int Count();
    static void SetCount(int value);

protected:
    void Init() override;
};

}  // namespace Game::UI::Popup
