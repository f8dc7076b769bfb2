#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/collection/AniInfo.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Fades the alpha of the image on its object (a dim backdrop, a glow). Showing activates the
// object at once; hiding deactivates it when the hidden alpha is reached.
class MenuItemFADE : public MenuItem {
public:
    AniInfo<float> ShowAni{1.0f};
    AniInfo<float> HideAni{0.0f};

    bool IsCompleted() const override;
    void SetState(bool isShow) override;
    void Init(bool isShow) override;
    void Run(float dt) override;

    // The image on this object, found when first needed; null (logged once) without one.
    sky::Image* Self() const;

private:
    float Target() const { return isShow ? ShowAni.Target : HideAni.Target; }

    mutable sky::Ref<sky::Image> self;
    mutable bool m_reportedMissing = false;
};

}  // namespace Tovrin::Collection
