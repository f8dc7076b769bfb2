#pragma once

#include "engine/ui/Image.h"
#include "game/collection/AniInfo.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Fades the alpha of the image on its object (a dim backdrop, a glow). Showing activates the
// object at once; hiding deactivates it when the hidden alpha is reached.
class MenuItemFADE : public MenuItemOn<sky::Image> {
public:
    MenuItemFADE() : MenuItemOn("MenuItemFADE: no image on this object; the fade is skipped") {}

    AniInfo<float> ShowAni{1.0f};
    AniInfo<float> HideAni{0.0f};

    bool IsCompleted() const override;
    void SetState(bool isShow) override;
    void Init(bool isShow) override;
    void Run(float dt) override;

private:
    float Target() const { return isShow ? ShowAni.Target : HideAni.Target; }
};

}  // namespace Tovrin::Collection
