#include "game/collection/MenuItemFADE.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tovrin::Collection {

sky::Image* MenuItemFADE::Self() const {
    if (sky::Image* image = self.get()) return image;
    sky::Image* image = GetComponent<sky::Image>();
    self = sky::Ref<sky::Image>(image);
    if (image == nullptr && !m_reportedMissing) {
        m_reportedMissing = true;
        sky::Log::Warning("MenuItemFADE: no image on this object; the fade is skipped", gameObject());
    }
    return image;
}

bool MenuItemFADE::IsCompleted() const {
    const sky::Image* image = Self();
    // Without an image there is nothing to wait for.
    return image == nullptr || image->alpha() == Target();
}

void MenuItemFADE::SetState(bool show) {
    isShow = show;
    delay = 0.0f;
    velocity = 0.0f;
    if (sky::Image* image = Self()) image->SetAlpha(Target());
    gameObject()->SetActive(show);
}

void MenuItemFADE::Init(bool show) {
    isShow = show;
    const AniInfo<float>& info = show ? ShowAni : HideAni;
    velocity = SpeedOver(std::fabs(ShowAni.Target - HideAni.Target), info.Time);
    delay = info.Delay;
    if (show) gameObject()->SetActive(true);
}

void MenuItemFADE::Run(float dt) {
    if (Waiting(dt)) return;
    sky::Image* image = Self();
    if (image == nullptr) return;
    float target = Target();
    image->SetAlpha(StepToward(image->alpha(), target, StepFor(dt)));
    if (!isShow && image->alpha() == target) gameObject()->SetActive(false);
}

}  // namespace Tovrin::Collection
