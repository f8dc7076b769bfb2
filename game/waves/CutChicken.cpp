/*
 * Builds the flight of a four-corner formation once, in Start, and leaves the motion to tweens.
 * Start measures the screen, spawns the bodies, deals them into four groups of ten, and parks each
 * group outside its corner. CornerOf supplies a group's signs, and SpiralOf turns those signs and
 * the screen ratio into a path. Each piece gets a move to its gather point and a looping lap along
 * that path, and the timing keeps the two from overlapping.
 */
#include "game/waves/CutChicken.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Ease.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/RVDebug.h"

namespace {
struct Signs {
    float c, d;
};
// The corner order of the spiral, by step m mod 4.
constexpr std::array<Signs, 4> kTurn{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
// Starts at the corner diagonally across from the group's own and turns the same way round as
// kTurn would for that group.
constexpr std::array<Signs, 4> kTurnOpposite{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
// Starts at the group's own corner but goes vertically first, so a mixed-sign group circles in the
// same direction as the groups whose signs match.
constexpr std::array<Signs, 4> kTurnMirrored{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
constexpr float kShrink = 0.05f;
constexpr float kStagger = 0.1f;
constexpr float kLoopStagger = 0.2f;
}  // namespace

sky::Vec3 CutChicken::CornerOf(int g) {
    constexpr std::array<sky::Vec3, 4> kCorners{{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}};
    return kCorners[static_cast<size_t>(std::clamp(g, 0, 3))];
}

// The scale e drops by 0.05 a point: 1 at m = 0, 0 at m = 20 and -0.45 at m = 29. Its negative
// values flip both signs, which is what carries the path through the middle and out on the far
// side. axisSymmetry changes only corners with unlike signs, groups 0 and 2. Any value but 1 or 2
// leaves them on kTurn.
std::vector<sky::Vec3> CutChicken::SpiralOf(float sx, float sy, float ratio, int axisSymmetry) {
    const bool sameSigns = sx * sy > 0.0f;
    const std::array<Signs, 4>* turn = &kTurn;
    if (!sameSigns && axisSymmetry == 1) turn = &kTurnOpposite;
    if (!sameSigns && axisSymmetry == 2) turn = &kTurnMirrored;
    const float a = kGather * ratio * sx;
    const float b = kGather * sy;
    std::vector<sky::Vec3> path;
    for (int m = 0; m < kPathPoints; ++m) {
        const float e = 1.0f - kShrink * static_cast<float>(m);
        const Signs s = (*turn)[static_cast<size_t>(m % 4)];
        path.push_back({e * a * s.c, e * b * s.d, 0.0f});
    }
    return path;
}

void CutChicken::Start() {
    const int h = sky::Screen::height();
    Ratio = h > 0 ? static_cast<float>(sky::Screen::width()) / static_cast<float>(h) : Ratio;
    sky::Transform* parent = group_enemy.get();
    if (parent == nullptr || enemy_pre == nullptr) {
        RVDebug::LogWarning("CutChicken: no enemy template or no group to spawn under; nothing flies");
        return;
    }
    for (int i = 0; i < kCount; ++i) Tovrin::Collection::ObjectPool::Spawn(enemy_pre, parent);
    // A group that holds fewer children than the formation's forty flies what it has.
    const std::vector<sky::Transform*> children = ChildrenOf(parent, kCount);
    // Slots beyond the children found stay empty, and the placement loop below skips them.
    for (size_t i = 0; i < children.size(); ++i) enemy[i] = Piece(children[i]->gameObject());
    std::array<std::array<Piece, kGroupSize>*, 4> groups{&enemy0, &enemy1, &enemy2, &enemy3};
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < kGroupSize; ++i) (*groups[static_cast<size_t>(g)])[static_cast<size_t>(i)] = enemy[static_cast<size_t>(g * kGroupSize + i)];
    }
    for (int g = 0; g < 4; ++g) {
        const sky::Vec3 corner = CornerOf(g);
        const std::vector<sky::Vec3> spiral = SpiralOf(corner.x, corner.y, Ratio, axis_symmetry);
        const sky::Vec3 gather{kGather * Ratio * corner.x, kGather * corner.y, 0.0f};
        for (int i = 0; i < kGroupSize; ++i) {
            sky::GameObject* piece = (*groups[static_cast<size_t>(g)])[static_cast<size_t>(i)].get();
            if (piece == nullptr) continue;
            sky::Transform* t = piece->transform();
            const float z = t->position().z;
            t->SetPosition({kWait * Ratio * corner.x, kWait * corner.y, z});
            const float fi = static_cast<float>(i);
            // Piece i finishes gathering at 2 + 0.1 * i seconds, while its lap is given 2 + 0.2 *
            // i. Piece 9 arrives at 2.9 and has 3.8 for the lap, so the two tweens don't pull on
            // one transform at the same time.
            Track(sky::Tweens::Move(t, gather, kGatherSeconds).SetDelay(kStagger * fi));
            LoopPath(t, spiral, kLap, {sky::PathType::Linear, 1, true}, sky::LoopType::Restart,
                     kGatherSeconds + kLoopStagger * fi);
        }
    }
}
