#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/data/IAP_Product.h"
#include "game/data/OfferData.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class LocalizedText;
class Transform;
}  // namespace sky

namespace Game::UI {
class ItemCountShow;
}

namespace Game::UI::Popup {

// The pack offer: the start, great and super packs, introduced one after another by a count of
// level ends and then shown now and then.
class PopupOffer : public BasePopup {
public:
    static constexpr const char* KEY_FIRST_SHOW = "FirstShowOffer";
    static constexpr const char* KEY_COUNT = "CountShowOffer";
    static constexpr const char* KEY_BOUGHT_START_PACK = "BoughtStartPack";
    static constexpr const char* KEY_BOUGHT_GREAT_PACK = "BoughtGreatPack";
    static constexpr const char* KEY_BOUGHT_SUPER_PACK = "BoughtSuperPack";

    Game::Data::OfferData data;
    // The checks at which the packs are introduced (the remote values' defaults).
    int firstShowStart = 1;
    int firstShowGreat = 3;
    int firstShowSuper = 5;
    // One selector per pack.
    std::vector<sky::Ref<sky::Button>> toggles;
    std::vector<sky::Ref<sky::GameObject>> objOffers;
    std::vector<std::vector<sky::Ref<Game::UI::ItemCountShow>>> offerItems;
    sky::Ref<sky::LocalizedText> locTitle, locDescribe;
    // The sale badge: its term is this prefix followed by the pack's discount.
    static constexpr const char* kSaleTermPrefix = "offer_sale_";
    sky::Ref<sky::LocalizedText> locSale;
    sky::Ref<sky::GameObject> btnBuy, objSoldOut;
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::None;
    int currentOffer = -1;
    int currentPackId = 0;

    static PopupOffer* Create(sky::Transform* parent);

    void Show() override;
    void CheckShow() override;
    void ShowOffer(int id);
    void _OnClick_Buy();

    static bool FirstShow();
    static bool IsBought(int id);
    static bool IsOwnedAllPack();
    static int Count();

private:
    void UpdatePackState();
    void ReadThresholds();
};

}  // namespace Game::UI::Popup
