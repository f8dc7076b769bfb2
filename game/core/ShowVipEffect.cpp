/*
 * Plays one banner as a routine in two stages, each begun by tweens and closed by a wait, and then
 * puts the banner back at rest. ShowAnimation starts that routine, Inito sets the lengths it
 * reads, and ResetBanner undoes the moves the tweens made. Scene references are tested before use,
 * so a banner that lacks a part still plays the others.
 */
#include "game/core/ShowVipEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Game::Core {

void ShowVipEffect::Inito(float delay1, float delay2, float delay3) {
    delayTime1 = delay1;
    delayTime2 = delay2;
    delayTime3 = delay3;
}

void ShowVipEffect::ShowAnimation() { StartRoutine("IE_Animation", IE_Animation()); }

void ShowVipEffect::Fade(float from, float to, float duration) {
    for (sky::Image* image : {imgBg.get(), imgIcon.get()}) {
        if (image == nullptr) continue;
        image->SetAlpha(from);
        sky::UiTweens::Fade(image, to, duration);
    }
}

sky::Routine ShowVipEffect::IE_Animation() {
    if (sky::RectTransform* parent = rectParent.get()) {
        parent->gameObject()->SetActive(true);
        sky::UiTweens::AnchorPosY(parent, kDropY, delayTime1);
    }
    Fade(0.0f, 1.0f, delayTime1);
    co_await sky::WaitSeconds(delayTime1);

    Fade(1.0f, 0.0f, delayTime2);
    // The fly-off starts halfway through the fade: with the default times it runs from 0.8 s to
    // 1.3 s of a 1.6 s stage. Keep delayTime2 / 2 + delayTime3 within delayTime2, or the text is
    // still being moved when ResetBanner puts it back.
    if (sky::RectTransform* name = rectName.get()) sky::UiTweens::AnchorPosX(name, -kFlyX, delayTime3).SetDelay(delayTime2 * 0.5f);
    if (sky::RectTransform* describe = rectDescribe.get()) {
        sky::UiTweens::AnchorPosX(describe, kFlyX, delayTime3).SetDelay(delayTime2 * 0.5f);
    }
    co_await sky::WaitSeconds(delayTime2);
    ResetBanner();
}

void ShowVipEffect::ResetBanner() {
    if (sky::RectTransform* parent = rectParent.get()) {
        parent->transform()->SetLocalPosition(sky::Vec3::Zero());
        parent->gameObject()->SetActive(false);
    }
    for (sky::RectTransform* rect : {rectName.get(), rectDescribe.get()}) {
        if (rect == nullptr) continue;
        sky::Vec3 local = rect->transform()->localPosition();
        // The fly-off changes x alone, so y keeps its height.
        rect->transform()->SetLocalPosition({0.0f, local.y, 0.0f});
    }
}

}  // namespace Game::Core
