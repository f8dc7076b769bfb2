#pragma once

#include <algorithm>

namespace Game::UI::Popup {

// The bar curve of the loading screens: from time fraction to bar fill, 0 to 0 and 1 to 1. It
// starts brisk, eases through the middle and settles at the end, so the bar never looks stuck.
inline float LoadingCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A blend of a straight run and a smooth step keeps the start moving.
    const float smooth = t * t * (3.0f - 2.0f * t);
    return std::clamp(0.35f * t + 0.65f * smooth, 0.0f, 1.0f);
}

}  // namespace Game::UI::Popup
