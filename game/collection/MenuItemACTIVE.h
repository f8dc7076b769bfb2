#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/AniInfo.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Switches its object on or off after the direction's wait (a close button that appears once the
// panel has landed). It also keeps the object at its first anchored position, raised by
// AddPosBanner while the banner ad is up. Without a UI rectangle only the active state changes.
class MenuItemACTIVE : public MenuItemOn<sky::RectTransform> {
public:
    // The mark that says the first anchored position has not been taken yet.
    static constexpr sky::Vec2 kUnsetOrigin{1.0f, 1.0f};

    MenuItemACTIVE() : MenuItemOn(nullptr) {}

    AniInfo<bool> ShowAni{true};
    AniInfo<bool> HideAni{false};
    sky::Vec2 AddPosBanner;
    sky::Vec2 originPos = kUnsetOrigin;

    bool IsCompleted() const override;
    void SetState(bool isShow) override;
    void Init(bool isShow) override;
    void Run(float dt) override;

private:
    bool Target() const { return isShow ? ShowAni.Target : HideAni.Target; }
};

}  // namespace Tovrin::Collection
