/*
 * Builds each UI tween from a getter, a setter and an end value handed to Tweens::To, then ties it
 * to its component with SetTarget. The two lambdas hold a Ref rather than the raw pointer and test
 * it on each call, so a component destroyed in mid-tween turns reads into a default value and
 * writes into nothing. A null component is caught first and gives back a default-constructed
 * Tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sky {

namespace {
// Returns true when the caller should give up. The template accepts any component type, and what
// is the method name that goes into the warning.
template <class T>
bool Missing(const T* target, const char* what) {
    if (target != nullptr) return false;
    Log::Warning(Log::Format("UiTweens::%s on a missing component ignored", what));
    return true;
}
}  // namespace

Tween UiTweens::AnchorPos(RectTransform* rt, Vec2 to, float duration) {
    if (Missing(rt, "AnchorPos")) return {};
    // Captured by value below, so each lambda owns a copy and nothing refers to this stack frame
    // after the return.
    Ref<RectTransform> ref(rt);
    return Tweens::To([ref] { return ref ? ref->anchoredPosition() : Vec2{}; },
                      [ref](Vec2 v) {
                          if (RectTransform* r = ref.get()) r->SetAnchoredPosition(v);
                      },
                      to, duration)
        .SetTarget(rt);
}

// Works on a single float, so the tween itself carries no y value that it could write back.
Tween UiTweens::AnchorPosX(RectTransform* rt, float x, float duration) {
    if (Missing(rt, "AnchorPosX")) return {};
    Ref<RectTransform> ref(rt);
    return Tweens::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                      [ref](float v) {
                          if (RectTransform* r = ref.get()) r->SetAnchoredPositionX(v);
                      },
                      x, duration)
        .SetTarget(rt);
}

Tween UiTweens::AnchorPosY(RectTransform* rt, float y, float duration) {
    if (Missing(rt, "AnchorPosY")) return {};
    Ref<RectTransform> ref(rt);
    return Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                      [ref](float v) {
                          if (RectTransform* r = ref.get()) r->SetAnchoredPositionY(v);
                      },
                      y, duration)
        .SetTarget(rt);
}

// The range of the fill is left to SetFillAmount; the end value is passed on as given.
Tween UiTweens::FillAmount(Image* image, float to, float duration) {
    if (Missing(image, "FillAmount")) return {};
    Ref<Image> ref(image);
    return Tweens::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                      [ref](float v) {
                          if (Image* i = ref.get()) i->SetFillAmount(v);
                      },
                      to, duration)
        .SetTarget(image);
}

Tween UiTweens::ColorTo(Graphic* graphic, Color to, float duration) {
    if (Missing(graphic, "ColorTo")) return {};
    Ref<Graphic> ref(graphic);
    return Tweens::To([ref] { return ref ? ref->color() : Color{}; },
                      [ref](Color c) {
                          if (Graphic* g = ref.get()) g->SetColor(c);
                      },
                      to, duration)
        .SetTarget(graphic);
}

Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    if (Missing(graphic, "Fade")) return {};
    Ref<Graphic> ref(graphic);
    return Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                      [ref](float a) {
                          if (Graphic* g = ref.get()) g->SetAlpha(a);
                      },
                      alpha, duration)
        .SetTarget(graphic);
}

// Fades a whole group rather than a single graphic. A bare nullptr fits both Fade overloads and
// will not compile, so pass a typed pointer.
Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    if (Missing(group, "Fade")) return {};
    Ref<CanvasGroup> ref(group);
    return Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                      [ref](float a) {
                          if (CanvasGroup* g = ref.get()) g->SetAlpha(a);
                      },
                      alpha, duration)
        .SetTarget(group);
}

}  // namespace sky
