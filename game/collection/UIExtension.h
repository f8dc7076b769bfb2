#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace sky {
class Image;
class RectTransform;
class ScrollRect;
class SkeletonComponent;
class SkeletonData;
class Sprite;
class Transform;
}  // namespace sky

namespace Tovrin::Collection {

// Helpers the screens share: sprites and skeletal looks on UI and world objects, and scroll views
// that centre or snap on a child. The skeleton helpers take either variant (the UI SkeletonGraphic
// or the world SkeletonAnimation). A scroll helper leaves the view alone when its content is no
// larger than the view along the axis it would move: there is nothing to scroll, and dividing by
// the missing room would scroll it nowhere sensible.
class UIExtension {
public:
    // An axis-aligned box.
    struct Bounds {
        sky::Vec3 min;
        sky::Vec3 max;
        sky::Vec3 center() const { return (min + max) * 0.5f; }
        sky::Vec3 size() const { return max - min; }
    };

    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;
    static constexpr float kSnapSeconds = 0.3f;

    // Scratch space for corner queries (main thread only).
    static sky::Vec3 corners[4];

    // The sprite, with the image resized to the sprite's native size; then a uniform local scale.
    static void SpriteNative(sky::Image* image, std::shared_ptr<sky::Sprite> sprite);
    static void SpriteNative(sky::Image* image, std::shared_ptr<sky::Sprite> sprite, float scale);

    // Skeleton data, skin or both, each followed by one re-initialisation.
    static void SetAsset(sky::SkeletonComponent* skeleton, std::shared_ptr<const sky::SkeletonData> asset);
    static void SetSkin(sky::SkeletonComponent* skeleton, const std::string& skinName);
    static void SetAssetAndSkin(sky::SkeletonComponent* skeleton, std::shared_ptr<const sky::SkeletonData> asset,
                                const std::string& skinName);
    // The named animation on track 0, looping.
    static void SetLoopAnimation(sky::SkeletonComponent* skeleton, const std::string& animationName);

    // Centres the target vertically in the scroll view, clamped at the ends of the list.
    static void ScrollToCeneter(sky::ScrollRect* scrollRect, sky::RectTransform* target);
    // Tweens the content (0.3 s, linear) so the target's pivot sits at the scroll view's origin,
    // after a layout pass so freshly filled lists have their places. Returns the tween (null when
    // nothing moves).
    static sky::Tween SnapTo(sky::ScrollRect* scrollRect, sky::RectTransform* target);
    // Tweens the content's anchored x (0.3 s, linear) so the target's centre sits on the view's
    // centre line, after a layout pass. Returns the tween (null when nothing moves).
    static sky::Tween SnapHorCenterTo(sky::ScrollRect* scrollRect, sky::RectTransform* target);

    // The box, in the target's local space, around the source rectangle's four world corners.
    static Bounds TransformBoundsTo(sky::RectTransform* source, sky::Transform* target);
    // A distance in view units as a change of the normalised scroll position along an axis: the
    // distance over the room the content has to move (content size minus view size). 0 when there
    // is no room; an axis other than x, y or z is logged and gives 0.
    static float NormalizeScrollDistance(sky::ScrollRect* scrollRect, int axis, float distance);

private:
    // The content's extent beyond the view along an axis (0 or less: nothing to scroll).
    static float ScrollRoom(sky::ScrollRect* scrollRect, int axis);
};

}  // namespace Tovrin::Collection
