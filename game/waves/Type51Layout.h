#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

// A layout laid out by hand for the captured-layout formations: where each body of group 0
// stands, how large it is and which colour skin it wears, and how its drop in from above goes.
struct LayoutPoint {
    float x = 0.0f;
    float y = 0.0f;
};

SKY_RECORD(LayoutPoint, x, y)

struct FormationLayout {
    static constexpr const char* kPath51 = "Levels/FormationLayout51";
    static constexpr const char* kPath52 = "Levels/FormationLayout52";
    // The record at `path`; null (logged) when it is not in the game.
    static const FormationLayout* Load(std::string_view path);

    std::vector<LayoutPoint> startPos;
    std::vector<std::string> skinNames;
    std::vector<LayoutPoint> scales;
    float deltaY = 0.0f;
    float timeMove = 0.0f;
};

SKY_RECORD(FormationLayout, startPos, skinNames, scales, deltaY, timeMove)
