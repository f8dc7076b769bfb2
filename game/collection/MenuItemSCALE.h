#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/AniInfo.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Grows or shrinks its UI rectangle in x and y (z stays 1): the pop of a dialog. Showing
// activates the object at once; hiding deactivates it on arrival.
class MenuItemSCALE : public MenuItemOn<sky::RectTransform> {
public:
    MenuItemSCALE() : MenuItemOn("MenuItemSCALE: no UI rectangle on this object; the scale is skipped") {}

    AniInfo<sky::Vec2> ShowAni{sky::Vec2::One()};
    AniInfo<sky::Vec2> HideAni;

    bool IsCompleted() const override;
    void SetState(bool isShow) override;
    void Init(bool isShow) override;
    void Run(float dt) override;

private:
    sky::Vec2 Target() const { return isShow ? ShowAni.Target : HideAni.Target; }
    sky::Vec2 CurrentScale() const;
    void SetScale(sky::Vec2 scale);
};

}  // namespace Tovrin::Collection
