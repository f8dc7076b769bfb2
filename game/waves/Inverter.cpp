/*
 * Moves a grid of children by offsets looked up from the parity of their column and row, so that
 * four neighbours exchange places without meeting. OnEnable puts the children in their cells
 * first, since the offsets assume that start, and then begins endless tweens or the one-time Steps
 * routine, depending on type.
 */
#include "game/waves/Inverter.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace {
// The z of 1 and -1 on one diagonal takes that pair off the other pair's plane while they cross.
// Summed with kFirst and kThird, parity 0 travels (2, 2, 1) and parity 2 travels (-2, 2, 0).
constexpr std::array<sky::Vec3, 4> kSwapBy{{{1, 1, 1}, {-1, -1, -1}, {-1, 1, 0}, {1, -1, 0}}};
constexpr std::array<sky::Vec3, 4> kFirst{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};
constexpr std::array<sky::Vec3, 4> kThird{{{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}}};
// Each child's square round its block, by parity, ending back in its cell.
constexpr std::array<std::array<sky::Vec3, 4>, 4> kSquareOf{{
    {{{1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}}},
    {{{-1, 0, 0}, {-1, -1, -1}, {0, -1, 0}, {0, 0, 0}}},
    {{{0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {0, 0, 0}}},
    {{{0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {0, 0, 0}}},
}};
}  // namespace

// The column is n / 6 and the row n % 6, centred on the origin: child 8 rests at (-1.5, -0.5),
// child 35 at (2.5, 2.5).
sky::Vec3 Inverter::CellOf(int n) {
    return {static_cast<float>(n / kSide) - 2.5f, static_cast<float>(n % kSide) - 2.5f, 0.0f};
}

int Inverter::ParityOf(int n) {
    const bool iOdd = (n / kSide) % 2 != 0;
    const bool jOdd = (n % kSide) % 2 != 0;
    if (!iOdd && !jOdd) return 0;
    if (iOdd && jOdd) return 1;
    return iOdd ? 2 : 3;
}

sky::Vec3 Inverter::SwapOf(int parity) { return kSwapBy[static_cast<size_t>(std::clamp(parity, 0, 3))]; }
sky::Vec3 Inverter::FirstStepOf(int parity) { return kFirst[static_cast<size_t>(std::clamp(parity, 0, 3))]; }
sky::Vec3 Inverter::ThirdStepOf(int parity) { return kThird[static_cast<size_t>(std::clamp(parity, 0, 3))]; }

void Inverter::OnEnable() {
    const std::vector<sky::Transform*> children = ChildrenOf(Group.get(), kCount);
    for (size_t n = 0; n < children.size(); ++n) children[n]->SetPosition(CellOf(static_cast<int>(n)));
    switch (type) {
        case 0:
            for (size_t n = 0; n < children.size(); ++n) {
                Track(sky::Tweens::MoveBy(children[n], SwapOf(ParityOf(static_cast<int>(n))), kSwap)
                          .SetLoops(-1, sky::LoopType::Yoyo));
            }
            break;
        case 1:
            for (size_t n = 0; n < children.size(); ++n) {
                const sky::Vec3 p = CellOf(static_cast<int>(n));
                std::vector<sky::Vec3> square;
                // The four walk their square in the same turning direction, so no two head for one
                // corner at once.
                for (const sky::Vec3& d : kSquareOf[static_cast<size_t>(ParityOf(static_cast<int>(n)))]) square.push_back(p + d);
                LoopPath(children[n], std::move(square), kSquare, {sky::PathType::Linear, 1, false}, sky::LoopType::Yoyo);
            }
            break;
        case 2: StartRoutine("Steps", Steps()); break;
        default: break;
    }
}

sky::Routine Inverter::Steps() {
    using StepFn = sky::Vec3 (*)(int);
    const std::array<StepFn, 3> steps{&FirstStepOf, &SwapOf, &ThirdStepOf};
    for (StepFn step : steps) {
        // Read again for each step, because raw pointers held across the wait could outlive their
        // children.
        const std::vector<sky::Transform*> children = ChildrenOf(Group.get(), kCount);
        for (size_t n = 0; n < children.size(); ++n) {
            Track(sky::Tweens::MoveBy(children[n], step(ParityOf(static_cast<int>(n))), kStep));
        }
        co_await sky::WaitSeconds(kStep);
    }
    // The last step: every one holds its place for a second.
    co_await sky::WaitSeconds(kStep);
}
