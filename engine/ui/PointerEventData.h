#pragma once

#include "engine/core/Math.h"

namespace sky {

class GameObject;

// What a UI element learns about the pointer that pressed, dragged or released it. Positions are
// logical screen pixels with the origin at the bottom-left corner. The object pointers are valid
// for the duration of the callback only.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    GameObject* pointerPress = nullptr;    // the object that received the down
    GameObject* pointerCurrentRaycast = nullptr;  // what the pointer is over now
    bool dragging = false;
    bool eligibleForClick = false;
    double pressTime = 0.0;  // unscaled time of the down
};

}  // namespace sky
