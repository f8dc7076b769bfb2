#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Template;
class Transform;
}  // namespace sky

// Forty enemies in four corner groups gather near their corners, then each spirals round a
// rectangle into the middle and out again on the far side, over and over.
class CutChicken : public GroupMover {
public:
    static constexpr int kCount = 40;
    static constexpr int kGroupSize = 10;
    static constexpr int kPathPoints = 30;
    static constexpr float kWait = 10.0f;
    static constexpr float kGather = 4.5f;
    static constexpr float kGatherSeconds = 2.0f;
    static constexpr float kLap = 20.0f;

    sky::Template* enemy_pre = nullptr;
    sky::Ref<sky::Transform> group_enemy;
    float Ratio = 0.5625f;
    int axis_symmetry = 0;

    void Start() override;

    // Corner signs of group g (0..3).
    static sky::Vec3 CornerOf(int g);
    // The spiral of the group in the corner (sx, sy) for this screen ratio.
    static std::vector<sky::Vec3> SpiralOf(float sx, float sy, float ratio, int axisSymmetry);

    using Piece = sky::UseRef<sky::GameObject>;
    const std::array<Piece, kCount>& Enemies() const { return enemy; }

private:
    std::array<Piece, kCount> enemy{};
    std::array<Piece, kGroupSize> enemy0{}, enemy1{}, enemy2{}, enemy3{};
};
