#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// Thirty-six children on a 6 x 6 grid where the four of each 2 x 2 block trade places: type 0
// swaps them diagonally forth and back, type 1 walks each round its block's square forth and back,
// type 2 steps every one two cells diagonally once and stops.
class Inverter : public GroupMover {
public:
    static constexpr int kSide = 6;
    static constexpr int kCount = kSide * kSide;
    static constexpr float kSwap = 2.0f;
    static constexpr float kSquare = 5.0f;
    static constexpr float kStep = 1.0f;

    sky::Ref<sky::Transform> Group;
    int type = 0;

    void OnEnable() override;

    // Where child n rests.
    static sky::Vec3 CellOf(int n);
    // The parity class of child n: 0 (even, even), 1 (odd, odd), 2 (odd, even), 3 (even, odd).
    static int ParityOf(int n);
    // Type 0's swap, type 2's diagonal step, by parity.
    static sky::Vec3 SwapOf(int parity);
    // Type 2's first and third steps, by parity.
    static sky::Vec3 FirstStepOf(int parity);
    static sky::Vec3 ThirdStepOf(int parity);

private:
    sky::Routine Steps();
};
