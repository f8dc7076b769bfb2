/*
 * Builds three rings, sets each child on the outer one and tweens it through the matching points
 * of the other two, then sets up a lap on the innermost ring. With Radius 2.5 the rings measure
 * 2.5, 1.5 and 1.
 */
#include "game/waves/Tornado.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/waves/LV1_W1_ALL.h"

std::vector<sky::Vec3> Tornado::RingOf(float radius, int quantity, float turn) {
    std::vector<sky::Vec3> ring;
    for (int j = 0; j < quantity; ++j) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(quantity) + turn;
        ring.push_back(sky::Vec3{std::cos(a), std::sin(a), 0.0f} * radius);
    }
    return ring;
}

void Tornado::OnEnable() {
    Circle = RingOf(Radius, Quantity, 0.0f);
    Circle2 = RingOf(0.6f * Radius, Quantity, 1.0f);
    Circle3 = RingOf(Radius / 2.5f, Quantity, 2.0f);
    // The ring size caps the children, so Circle[j] stays in range.
    const std::vector<sky::Transform*> children = ChildrenOf(Group.get(), Circle.size());
    for (size_t j = 0; j < children.size(); ++j) {
        sky::Transform* t = children[j];
        t->SetPosition(Circle[j]);
        Track(sky::Tweens::Path(t, {Circle[j], Circle2[j], Circle3[j]}, kSwirl, {sky::PathType::CatmullRom, 10, false})
                  .SetEase(sky::Ease::Linear));
        // kLoopDelay is 0.01 seconds longer than kSwirl, so the lap follows the swirl.
        LoopPath(t, LV1_W1_ALL::Rotated(Circle3, static_cast<int>(j)), kLap, {sky::PathType::CatmullRom, 10, true},
                 sky::LoopType::Yoyo, kLoopDelay);
    }
}
