#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace sky

namespace Game::UI {
class FrameFreeCurrency;
class FrameRemoveAds;
}  // namespace Game::UI

namespace Game::UI::Popup {

// The shop's tab ids.
enum class ShopTab { Coin = 0, Gem = 1, Item = 2, Pack = 3 };

}  // namespace Game::UI::Popup

namespace Game::UI::Tab {

// One page of the shop: builds its frames on its first activation, redraws on every one.
class ShopPage : public sky::Behaviour {
public:
    ShopPage() { m_receivesUpdates = false; }
    // Where the frames are created (the content of the page's scroll list).
    sky::Ref<sky::RectTransform> parent;
    sky::Ref<sky::ScrollRect> scroll;

    void Active();
    void Deactive();
    bool IsInited() const { return isInited; }

protected:
    virtual void Inito() { isInited = true; }
    virtual void UpdateState() {}
    // Stacks the page's frames from the top, two per row where `half` says so, and sizes the list.
    void Layout();

    bool isInited = false;
};

class TabCoin : public ShopPage {
public:
    sky::Ref<Game::UI::FrameFreeCurrency> frameFree;

protected:
    void Inito() override;
};

class TabGem : public ShopPage {
public:
    sky::Ref<Game::UI::FrameFreeCurrency> frameFree;

protected:
    void Inito() override;
};

class TabItem : public ShopPage {
protected:
    void Inito() override;
};

class TabPack : public ShopPage {
public:
    sky::Ref<Game::UI::FrameRemoveAds> frameRemoveads;
    // The rectangle of the pack list, moved down under the remove-ads frame while that shows.
    sky::Ref<sky::RectTransform> rectView;

    void ForceUpdate() { UpdateState(); }

protected:
    void Inito() override;
    void UpdateState() override;
};

}  // namespace Game::UI::Tab

namespace Game::UI::Popup {

// The shop: coin packs, gem packs, item and endless packs, bundles and the remove-ads offer on
// four tab pages. Callers choose a tab with SetShopTab (also callable by name) before showing.
class PopupShop : public BasePopup {
public:
    // The amount one free-currency ad view gives.
    static constexpr int kFreeCoins = 500;
    static constexpr int kFreeGems = 5;

    std::vector<sky::Ref<Game::UI::Tab::ShopPage>> tabs;
    std::vector<sky::Ref<sky::Button>> tabButtons;
    int tabId = 0;

    static PopupShop* Create(sky::Transform* parent);

    void SetShopTab(int tab);
    void ShowTab(int tab);
    int CurrentTab() const { return m_current; }
    Game::UI::Tab::ShopPage* Page(ShopTab tab) const;
    void _OnClick_Close() override;

protected:
    void UpdateState() override;

private:
    int m_current = -1;
};

}  // namespace Game::UI::Popup
