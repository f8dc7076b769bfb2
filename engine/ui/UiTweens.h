#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace sky {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI values, built on the generic tweens. Each targets its component, so it dies
// quietly with it and KillTweensOf finds it; the values go through the components' setters, so
// a NaN never lands.
class UiTweens {
public:
    static Tween AnchorPos(RectTransform* rt, Vec2 to, float duration);
    static Tween AnchorPosX(RectTransform* rt, float x, float duration);
    static Tween AnchorPosY(RectTransform* rt, float y, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween ColorTo(Graphic* graphic, Color to, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
};

}  // namespace sky
