#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/data/DonateData.h"
#include "game/data/IAP_Product.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class LocalizedText;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// The donation offer: three packs in a fixed order (donate, goodhearted, kindness), shown every
// few level ends until all three are taken.
class PopupDonate : public BasePopup {
public:
    static constexpr const char* KEY_COUNT = "CountShowDonate";
    static constexpr const char* KEY_FIRST_SHOW = "FirstShowDoante";
    static constexpr int kPacks = 3;

    Game::Data::DonateData data;
    sky::Ref<sky::LocalizedText> locTitle;
    std::vector<sky::Ref<sky::GameObject>> frames;
    sky::Ref<sky::GameObject> objThank;
    Game::Data::IAP_Product iapName = Game::Data::IAP_Product::None;
    // Names the pack that follows the one just taken; may be absent.
    sky::Ref<sky::Text> txtBtnNamePack;
    // The pack on show, -1 before the first.
    int shownPack = -1;

    static PopupDonate* Create(sky::Transform* parent);

    void CheckShow() override;
    void ShowDonate(int id);
    void _OnClick_Buy();
    void ShowThank();
    void CheckTxtBtnNamePack();

    static bool FirstShow();
    static int Count();
    // The pack the dialog offers now: 0 donate, 1 goodhearted, 2 kindness, -1 once all are taken.
    static int NextPack();

protected:
    void Init() override;
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
