#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/ItemType.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class Transform;
}  // namespace sky

namespace Game::UI {
class ItemCountShow;
}

namespace Game::UI::Popup {

// What the player holds: boosters and tickets, fighters and their outfits, transformer cards
// against each fighter's need, and lucky boxes.
class PopupInventory : public BasePopup {
public:
    sky::Color txtColor = sky::Color::White();
    std::vector<Game::Data::ItemType> itemsType, cardsType, boxesType;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> items;
    // One lock mark per fighter and one per fighter's outfit, in fighter order.
    std::vector<sky::Ref<sky::GameObject>> fighters, outfits;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> cards;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> boxes;

    static PopupInventory* Create(sky::Transform* parent);

protected:
    void Init() override;
    void UpdateState() override;

private:
    void ShowCards();
};

// The free hub: the prize wheel, the community group and the policy pages.
class PopupFree : public BasePopup {
public:
    // The addresses are settings of the build.
    static constexpr const char* kCommunityApp = "https://community.skyburst.game/app";
    static constexpr const char* kCommunityWeb = "https://community.skyburst.game/";
    static constexpr const char* kTermsOfService = "https://skyburst.game/terms";
    static constexpr const char* kPrivacyPolicy = "https://skyburst.game/privacy";

    static PopupFree* Create(sky::Transform* parent);

    void _OnClick_LuckyWheel();
    void _OnClick_JoinCommunity();
    void _OnClick_Close() override;
    void _OnClick_TermsOfService();
    void _OnClick_PrivacyPolicy();
};

}  // namespace Game::UI::Popup
