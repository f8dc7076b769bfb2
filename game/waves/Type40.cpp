/*
 * Overwrites the third entry of four outer-pass cells with centre points at x 0, 0.8 apart from
 * 2.4 down.
 */
#include "game/waves/Type40.h"

#include <array>

namespace {
struct CentreCell {
    int index;
    float y;
};
constexpr std::array<CentreCell, 4> kCentre{{{0, 2.4f}, {5, 1.6f}, {6, 0.8f}, {11, 0.0f}}};
}  // namespace

void Type40::AdjustOuterPass(Cells& cells) const {
    for (const CentreCell& cell : kCentre) cells[static_cast<size_t>(cell.index)][2] = Scaled(0.0f, cell.y);
}
