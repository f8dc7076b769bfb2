/*
 * Places bodies by index, with a small table of exceptions checked before the grid rule.
 */
#include "game/waves/Type39.h"

#include <array>

namespace {
struct SixthRow {
    int child;
    float x;
};
// These four go to y 3.2 - 0.7 * 5 = -0.3, whatever column their index would give.
constexpr std::array<SixthRow, 4> kSixthRow{{{17, -0.7f}, {28, 1.4f}, {31, 0.7f}, {34, -1.4f}}};
constexpr int kSixthRowIndex = 5;
}  // namespace

sky::Vec3 Type39::GridCell(int i) const {
    for (const SixthRow& cell : kSixthRow) {
        if (cell.child == i) return Scaled(cell.x, 3.2f - 0.7f * kSixthRowIndex);
    }
    const int c = i % kColumns;
    // Past the grid, rows go on below the sixth one.
    const int r = i < kGridCount ? i / kColumns : i / kColumns + 1;
    return Scaled(static_cast<float>(3 - c) * 0.7f, 3.2f - 0.7f * static_cast<float>(r));
}
