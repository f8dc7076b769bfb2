/*
 * Once enabled, it waits for the delay a single time, then sends the children round their own
 * looping paths without further supervision.
 */
#include "game/waves/XoayVongHinhVuong.h"

#include "engine/core/Transform.h"

void XoayVongHinhVuong::OnEnable() { Run(group1); }

void XoayVongHinhVuong::Run(const std::vector<sky::Ref<sky::Transform>>& group) { StartRoutine(Walk(group)); }

std::vector<sky::Vec3> XoayVongHinhVuong::DiamondOf(sky::Vec3 p) {
    return {p + sky::Vec3{0.0f, kReach, 0.0f}, p + sky::Vec3{-kReach, 0.0f, 0.0f}, p + sky::Vec3{0.0f, -kReach, 0.0f},
            p + sky::Vec3{kReach, 0.0f, 0.0f}, p};
}

sky::Routine XoayVongHinhVuong::Walk(std::vector<sky::Ref<sky::Transform>> groups) {
    co_await sky::WaitSeconds(delay1);
    for (size_t g = 0; g < groups.size() && g < kMaxGroups; ++g) {
        // Positions are read after the wait, so a child moved meanwhile circles its new place.
        // From the origin it visits (0, 0.7), (-0.7, 0), (0, -0.7), (0.7, 0), then the origin.
        for (sky::Transform* t : ChildrenOf(groups[g].get(), kMaxChildren)) {
            LoopPath(t, DiamondOf(t->position()), kLap, {sky::PathType::Linear, 1, false}, sky::LoopType::Restart);
        }
    }
}
