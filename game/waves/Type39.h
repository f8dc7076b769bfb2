#pragma once

#include "game/waves/Type11.h"

// Formation 39: the grid of formation 11 from nearer the screen, without the lift, and with four
// enemies moved down into a sixth row, leaving holes in the grid.
class Type39 : public Type11 {
public:
    static constexpr int kSlots = 40;

    sky::Vec3 GridCell(int i) const override;

protected:
    GridEntry Entry() const override { return {-4.2f, false, kSlots}; }
};
