#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/AniInfo.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Slides the anchored position of its UI rectangle (a panel coming in from below). While the
// banner ad is up, the shown position is raised by AddPosBanner so the panel clears the banner.
// Showing activates the object at once; hiding deactivates it on arrival.
class MenuItemMOVE : public MenuItemOn<sky::RectTransform> {
public:
    MenuItemMOVE() : MenuItemOn("MenuItemMOVE: no UI rectangle on this object; the move is skipped") {}

    AniInfo<sky::Vec2> ShowAni;
    AniInfo<sky::Vec2> HideAni;
    sky::Vec2 AddPosBanner;

    bool IsCompleted() const override;
    void SetState(bool isShow) override;
    void Init(bool isShow) override;
    void Run(float dt) override;

    // Where the current direction ends (banner offset included).
    sky::Vec2 Target() const;
};

}  // namespace Tovrin::Collection
