/*
 * Crosses two groups from the screen edges into opposite halves of a block. The bodies are capped,
 * laid out as column-by-column grids and put at their start points before Move1 sends them off.
 * One path formula serves both sides, mirrored in x for group 1.
 */
#include "game/waves/Type15.h"

#include <algorithm>

#include "game/combat/Done_DestroyByContact.h"

std::array<sky::Vec3, 3> Type15::PathOf(int i, int j) {
    const float column = 0.7f * static_cast<float>(i);
    const float row = 0.7f * static_cast<float>(j);
    // Body (1, 2) passes (-0.35, -0.7) and ends at (-1.75, 2.1).
    return {{{3.5f, 0.7f, 0.0f}, {-1.05f + column, 0.7f - row, 0.0f}, {-2.45f + column, 3.5f - row, 0.0f}}};
}

void Type15::RunIMethorInGame() { BeginControll(); }

void Type15::BeginControll() {
    timeRun1 = kFlight;
    const Bodies first = SpawnedBodies(0);
    const Bodies second = SpawnedBodies(1);
    const size_t n = std::min<size_t>(first.size(), kSlots);
    hazards1.assign(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(n));
    // Group 1 is cut to group 0's count, or to its own size if that is smaller, so the end
    // iterator stays within the list.
    hazards2.assign(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(std::min(n, second.size())));
    hazards3 = Slots(hazards1, kColumns * kRows);
    hazards4 = Slots(hazards2, kColumns * kRows);
    for (size_t k = 0; k < kRows; ++k) {
        idle_right[k] = Scaled(IdleRight(static_cast<int>(k)));
        idle_left[k] = MirrorX(idle_right[k]);
    }
    for (size_t i = 0; i < kColumns; ++i) {
        for (size_t k = 0; k < kRows; ++k) {
            // The four columns share these five start points, and the delay in Move1 separates
            // them.
            Place(hazards3[i * kRows + k], idle_right[k]);
            Place(hazards4[i * kRows + k], idle_left[k]);
        }
    }
    Move1(hazards3, false);
    Move1(hazards4, true);
    HandOver(kDelay1);
}

void Type15::Move1(const Bodies& grid, bool mirrored) {
    for (size_t i = 0; i < kColumns; ++i) {
        for (size_t j = 0; j < kRows; ++j) {
            const BodyRef& body = grid[i * kRows + j];
            // A group with fewer than 20 bodies leaves empty slots in the grid, which are skipped.
            if (body.get() == nullptr) continue;
            std::vector<sky::Vec3> path = Scaled(PathOf(static_cast<int>(i), static_cast<int>(j)));
            if (mirrored) path = MirrorX(path);
            Show(body);
            FlyPath(body, path, timeRun1, CatmullRom(), kColumnStagger * static_cast<float>(i)).SetEase(sky::Ease::Linear);
        }
    }
}
