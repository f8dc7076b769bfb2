#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/AniInfo.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Switches its object on or off after the direction's wait (a close button that appears once the
// panel has landed). It also keeps the object at its first anchored position, raised by
// AddPosBanner while the banner ad is up.
class MenuItemACTIVE : public MenuItem {
public:
    // The mark that says the first anchored position has not been taken yet.
    static constexpr sky::Vec2 kUnsetOrigin{1.0f, 1.0f};

    AniInfo<bool> ShowAni{true};
    AniInfo<bool> HideAni{false};
    sky::Vec2 AddPosBanner;
    sky::Vec2 originPos = kUnsetOrigin;

    bool IsCompleted() const override;
    void SetState(bool isShow) override;
    void Init(bool isShow) override;
    void Run(float dt) override;

    // The rectangle on this object, found when first needed (null without one: then only the
    // active state changes).
    sky::RectTransform* Self() const;

private:
    bool Target() const { return isShow ? ShowAni.Target : HideAni.Target; }

    mutable sky::Ref<sky::RectTransform> self;
};

}  // namespace Tovrin::Collection
