/*
 * Spawns enemies under a group, works out the ring cells once and gives each child two tweens: a
 * straight move to its cell, then an endless path round its ring. The order of the children
 * decides who gets which ring.
 */
#include "game/waves/hexagon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/RVDebug.h"
#include "game/waves/Type49.h"

void hexagon::Start() {
    sky::Transform* parent = group_enemy.get();
    if (parent == nullptr || enemy_pre == nullptr) {
        RVDebug::LogWarning("hexagon: no enemy template or no group to spawn under; nothing flies");
        return;
    }
    for (int i = 0; i < countEnemy; ++i) Tovrin::Collection::ObjectPool::Spawn(enemy_pre, parent);
    const Type49::Honeycomb h = Type49::HoneycombOf({}, Radius, Quantity);
    Circle = h.inner;
    Circle2 = h.middle;
    Circle3 = h.outerA;
    Circle4 = h.outerB;
    Circle5 = h.outer;
    // One ring of Quantity cells inside, one in the middle and two half-rings outside.
    const size_t q = static_cast<size_t>(std::max(0, Quantity));
    const std::vector<sky::Transform*> children = ChildrenOf(parent, 4 * q);
    for (size_t n = 0; n < children.size(); ++n) {
        const std::vector<sky::Vec3>& ring = n < q ? Circle : (n < 2 * q ? Circle2 : Circle5);
        // With Quantity 6, child 14 gets k = 14 - 12 = 2 in the outer ring.
        const size_t k = n < q ? n : (n < 2 * q ? n - q : n - 2 * q);
        if (k >= ring.size()) continue;
        sky::Transform* t = children[n];
        Track(sky::Tweens::Move(t, ring[k], kGather).SetEase(sky::Ease::Linear));
        // The 2.01-second delay outlasts the 2-second gathering move, so the path starts from the
        // cell.
        LoopPath(t, Type49::Rotated(ring, static_cast<int>(k)), kLap, {sky::PathType::CatmullRom, 10, true},
                 sky::LoopType::Yoyo, kLoopDelay);
    }
    const sky::Vec3 p = parent->position();
    RVDebug::Log(sky::Log::Format("hexagon group at %g %g %g", static_cast<double>(p.x), static_cast<double>(p.y),
                                  static_cast<double>(p.z)));
}
