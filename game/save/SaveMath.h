#pragma once

#include <limits>

namespace Game::Save {

// Stored counters (coins, points, amounts, stars) add without wrapping: a sum past the int range
// stops at its end, so a huge reward can never turn a balance negative.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

constexpr int SaturatingSub(int a, int b) {
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return difference;
}

}  // namespace Game::Save
