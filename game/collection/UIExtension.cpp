/*
 * Helpers for images, skeletons and scroll views that check for missing objects before acting. The
 * scroll part measures everything in the viewport's space: TransformBoundsTo boxes a rectangle
 * there, and ScrollRoom tells how far the content exceeds the view. ScrollToCeneter then jumps
 * through the normalized position, while the two snap methods return a tween of the content's
 * anchored position, or an empty tween when there is nothing to move. An axis without room is not
 * scrolled.
 */
#include "game/collection/UIExtension.h"

#include <algorithm>
#include <utility>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace Tovrin::Collection {

// Scratch space shared by all calls: each TransformBoundsTo overwrites it, so its values must not
// be relied on after the next call.
sky::Vec3 UIExtension::corners[4];

namespace {

// Any axis other than x or y reads z, so the range check belongs to the caller.
float AxisOf(sky::Vec3 v, int axis) { return axis == UIExtension::kAxisX ? v.x : axis == UIExtension::kAxisY ? v.y : v.z; }

// A rectangle has no depth, so along z its size is 0.
float RectSize(const sky::RectTransform* rect, int axis) {
    if (axis == UIExtension::kAxisX) return rect->width();
    if (axis == UIExtension::kAxisY) return rect->height();
    return 0.0f;
}

bool CheckSkeleton(const sky::SkeletonComponent* skeleton, const char* what) {
    if (skeleton != nullptr) return true;
    sky::Log::Warning(sky::Log::Format("UIExtension.%s: no skeleton", what));
    return false;
}

bool CheckScroll(const sky::ScrollRect* scrollRect, const sky::RectTransform* target, const char* what) {
    if (scrollRect != nullptr && target != nullptr) return true;
    sky::Log::Warning(sky::Log::Format("UIExtension.%s: no scroll view or no target", what));
    return false;
}

// The shift, in the content's anchored units, that carries a world point onto another one. The
// content moves in its parent's space, which need not be the scroll view's (a viewport between them,
// a scaled canvas), so both points go through that space.
sky::Vec2 ContentShift(const sky::RectTransform* content, sky::Vec3 fromWorld, sky::Vec3 toWorld) {
    // Subtracting two converted points cancels the parent's position and leaves its rotation and
    // scale: under a parent scaled to 0.5, a world distance of 100 becomes 200 units. Without a
    // parent, world units are already the right ones.
    const sky::Transform* space = content->transform()->parent();
    if (space == nullptr) return (toWorld - fromWorld).XY();
    return (space->InverseTransformPoint(toWorld) - space->InverseTransformPoint(fromWorld)).XY();
}

}  // namespace

void UIExtension::SpriteNative(sky::Image* image, std::shared_ptr<sky::Sprite> sprite) {
    if (image == nullptr) {
        sky::Log::Warning("UIExtension.SpriteNative: no image");
        return;
    }
    // The sprite goes in first, since the native size is taken from the sprite the image holds.
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}

void UIExtension::SpriteNative(sky::Image* image, std::shared_ptr<sky::Sprite> sprite, float scale) {
    SpriteNative(image, std::move(sprite));
    // The call above only logs a missing image and returns, so it has to be tested again here.
    if (image != nullptr) image->transform()->SetLocalScale({scale, scale, scale});
}

void UIExtension::SetAsset(sky::SkeletonComponent* skeleton, std::shared_ptr<const sky::SkeletonData> asset) {
    if (!CheckSkeleton(skeleton, "SetAsset")) return;
    skeleton->SetSkeletonData(std::move(asset));
}

void UIExtension::SetSkin(sky::SkeletonComponent* skeleton, const std::string& skinName) {
    if (!CheckSkeleton(skeleton, "SetSkin")) return;
    // The initial skin name has to be in place before Initialize runs.
    skeleton->SetInitialSkinName(skinName);
    skeleton->Initialize();
}

void UIExtension::SetAssetAndSkin(sky::SkeletonComponent* skeleton, std::shared_ptr<const sky::SkeletonData> asset,
                                  const std::string& skinName) {
    if (!CheckSkeleton(skeleton, "SetAssetAndSkin")) return;
    // Data and skin are handed over in one call, so the skeleton is not first set up with the new
    // data and the old skin name.
    skeleton->SetSkeletonDataAndSkin(std::move(asset), skinName);
}

void UIExtension::SetLoopAnimation(sky::SkeletonComponent* skeleton, const std::string& animationName) {
    if (!CheckSkeleton(skeleton, "SetLoopAnimation")) return;
    // Track 0, with the loop flag on.
    skeleton->SetAnimation(0, animationName, true);
}

// The result is aligned to the target's axes and encloses all four corners, so a rotated source
// gives a larger box: a 100x100 square turned by 45 degrees measures about 141 each way.
UIExtension::Bounds UIExtension::TransformBoundsTo(sky::RectTransform* source, sky::Transform* target) {
    Bounds box;
    if (source == nullptr || target == nullptr) {
        sky::Log::Warning("UIExtension.TransformBoundsTo: no source or no target; the box is empty");
        return box;
    }
    source->GetWorldCorners(corners);
    for (int i = 0; i < 4; ++i) {
        sky::Vec3 p = target->InverseTransformPoint(corners[i]);
        // The first corner seeds both ends; growing from a preset box could include a point that
        // no corner touches.
        if (i == 0) {
            box.min = box.max = p;
            continue;
        }
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

// The scroll view must not be null; callers check that first. Content 1000 long in a view of 400
// gives 600, and shorter content gives a negative number. A missing viewport gives 0, so a
// positive result also proves that the viewport exists.
float UIExtension::ScrollRoom(sky::ScrollRect* scrollRect, int axis) {
    sky::RectTransform* view = scrollRect->viewport();
    if (view == nullptr) return 0.0f;
    // Without content the content box is empty.
    sky::RectTransform* content = scrollRect->content();
    Bounds contentBox = content != nullptr ? TransformBoundsTo(content, view->transform()) : Bounds{};
    return AxisOf(contentBox.size(), axis) - RectSize(view, axis);
}

float UIExtension::NormalizeScrollDistance(sky::ScrollRect* scrollRect, int axis, float distance) {
    if (axis < kAxisX || axis > kAxisZ) {
        sky::Log::Error(sky::Log::Format("UIExtension.NormalizeScrollDistance: axis %d is not x, y or z", axis));
        return 0.0f;
    }
    if (scrollRect == nullptr) return 0.0f;
    float room = ScrollRoom(scrollRect, axis);
    // Written as a negation so that a NaN is turned away together with zero and negative room,
    // before the division.
    if (!(room > 0.0f)) return 0.0f;
    // A distance of 150 with 600 of room is 0.25 of the scroll range.
    return distance / room;
}

void UIExtension::ScrollToCeneter(sky::ScrollRect* scrollRect, sky::RectTransform* target) {
    if (!CheckScroll(scrollRect, target, "ScrollToCeneter")) return;
    // Passing this test also means the viewport used below is not null.
    if (!(ScrollRoom(scrollRect, kAxisY) > 0.0f)) return;
    sky::RectTransform* view = scrollRect->viewport();
    Bounds box = TransformBoundsTo(target, view->transform());
    // Positive when the target lies below the view's centre, which lowers the scroll position.
    // With the centre at 0, the target at -150 and 600 of room, a position of 1 becomes 0.75; the
    // clamp stops targets near either end at the edge.
    float distance = view->rect().Center().y - box.center().y;
    float normalized = NormalizeScrollDistance(scrollRect, kAxisY, distance);
    if (normalized == 0.0f) return;
    scrollRect->SetVerticalNormalizedPosition(
        sky::Mathf::Clamp01(scrollRect->verticalNormalizedPosition() - normalized));
}

sky::Tween UIExtension::SnapTo(sky::ScrollRect* scrollRect, sky::RectTransform* target) {
    if (!CheckScroll(scrollRect, target, "SnapTo")) return {};
    sky::RectTransform* content = scrollRect->content();
    if (content == nullptr) return {};
    // Pending layout is settled first, so that the sizes and positions measured below are current.
    sky::UiSystem::Get().RunLayout();
    bool roomX = ScrollRoom(scrollRect, kAxisX) > 0.0f;
    bool roomY = ScrollRoom(scrollRect, kAxisY) > 0.0f;
    if (!roomX && !roomY) return {};
    // Moving the content by the target's offset from the scroll view's origin puts the target
    // there, wherever the content is anchored.
    sky::Vec2 shift = ContentShift(content, target->transform()->position(), scrollRect->transform()->position());
    // An axis whose content already fits keeps its place, even though the target is offset along
    // it.
    if (!roomX) shift.x = 0.0f;
    if (!roomY) shift.y = 0.0f;
    return sky::UiTweens::AnchorPos(content, content->anchoredPosition() + shift, kSnapSeconds).SetEase(sky::Ease::Linear);
}

sky::Tween UIExtension::SnapHorCenterTo(sky::ScrollRect* scrollRect, sky::RectTransform* target) {
    if (!CheckScroll(scrollRect, target, "SnapHorCenterTo")) return {};
    sky::RectTransform* content = scrollRect->content();
    if (content == nullptr) return {};
    sky::UiSystem::Get().RunLayout();
    if (!(ScrollRoom(scrollRect, kAxisX) > 0.0f)) return {};
    // The target's centre onto the view's centre, horizontally; y stays.
    sky::RectTransform* view = scrollRect->viewport();
    // The box centre is used rather than the target's position, which depends on its pivot.
    Bounds box = TransformBoundsTo(target, view->transform());
    sky::Vec2 viewCentre = view->rect().Center();
    // Both points share the view's centre height, so they differ only along the view's x. They are
    // turned into world points because ContentShift expects those.
    sky::Vec3 from = view->transform()->TransformPoint({box.center().x, viewCentre.y, 0.0f});
    sky::Vec3 to = view->transform()->TransformPoint({viewCentre.x, viewCentre.y, 0.0f});
    // With no scaling or rotation in between, a target centred 250 to the right of the view's
    // centre moves the content by -250.
    float x = content->anchoredPosition().x + ContentShift(content, from, to).x;
    return sky::UiTweens::AnchorPosX(content, x, kSnapSeconds).SetEase(sky::Ease::Linear);
}

}  // namespace Tovrin::Collection
