#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace sky {

// One bullet in flight: plain data the pool steps in one pass. Headings use the shots' convention
// (0 = up, counter-clockwise positive).
struct Bullet {
    Vec2 position;
    Vec2 velocity;               // world units per second, kept in step with heading and speed
    float angle = 180.0f;        // base heading, turned by accelerationTurn and homing
    float speed = 0.0f;
    float accelerationSpeed = 0.0f;
    float accelerationTurn = 0.0f;
    float age = 0.0f;            // scaled seconds since the bullet was fired
    float autoReleaseTime = 0.0f;  // <= 0: no auto-release
    float radius = 0.1f;
    float homingTurnSpeed = 0.0f;  // > 0 with a homing target
    float waveRange = 0.0f;        // > 0: the heading swings by this much either side
    float waveSpeed = 0.0f;        // degrees of wave phase per second
    float heading = 180.0f;        // direction flown this step (angle plus the wave)
    Vec2 direction{0.0f, -1.0f};   // unit vector of the heading
    Ref<Transform> homingTarget;
    Ref<Object> source;  // the shot that fired it (for the game's contact rule)
    uint32_t touching = 0;  // targets overlapped last step, by target slot
    uint16_t style = 0;
    uint32_t slot = 0;
    bool live = false;
};

}  // namespace sky
