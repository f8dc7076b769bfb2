#pragma once

#include "engine/core/Math.h"

namespace sky {

// Maps world points to logical screen pixels (origin bottom-left): the camera's view, or any other
// mapping a caller draws with (a canvas drawing world-space effects in its own order).
struct ViewTransform {
    Vec2 center;                 // world point at the middle of the screen
    float cosRoll = 1.0f;        // camera roll, undone when mapping
    float sinRoll = 0.0f;
    float pixelsPerUnit = 100.0f;
    Vec2 screenCenter{540.0f, 960.0f};
    float rollDegrees = 0.0f;

    Vec2 ToScreen(Vec3 world) const {
        float dx = world.x - center.x;
        float dy = world.y - center.y;
        float rx = dx * cosRoll + dy * sinRoll;
        float ry = -dx * sinRoll + dy * cosRoll;
        return {screenCenter.x + rx * pixelsPerUnit, screenCenter.y + ry * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 screen) const {
        float rx = (screen.x - screenCenter.x) / pixelsPerUnit;
        float ry = (screen.y - screenCenter.y) / pixelsPerUnit;
        return {center.x + rx * cosRoll - ry * sinRoll, center.y + rx * sinRoll + ry * cosRoll};
    }
};

}  // namespace sky
