#pragma once

#include <array>

#include "engine/core/Routine.h"
#include "game/waves/PathLoopFormation.h"

// Formation 28: thirty-five bodies leave one by one into a closed spiral, once round close to the
// middle and once round wide, and keep winding it; each lap joins its start, so the loop never
// jumps.
class Type28 : public PathLoopFormation {
public:
    static constexpr int kBodies = 35;
    static constexpr float kLapBase = 8.0f;
    static constexpr float kEvery = 0.2f;
    // Anticlockwise about (0, 1): eleven steps of 30 degrees at a radius of 1.4 to 1.6, thirteen at
    // 2.5 to 2.9, then back in towards the middle.
    static constexpr std::array<sky::Vec3, 26> kSpiral{{
        {0.3737f, 0.6927f, 0.0f},   {1.3990f, 0.7676f, 0.0f},   {1.3448f, 1.5046f, 0.0f},
        {0.9239f, 2.1235f, 0.0f},   {0.2413f, 2.4528f, 0.0f},   {-0.5238f, 2.3959f, 0.0f},
        {-1.1656f, 1.9585f, 0.0f},  {-1.5066f, 1.2503f, 0.0f},  {-1.4469f, 0.4570f, 0.0f},
        {-0.9931f, -0.2077f, 0.0f}, {-0.2592f, -0.5604f, 0.0f}, {0.5621f, -0.4980f, 0.0f},
        {1.9310f, -0.5879f, 0.0f},  {2.4991f, 0.5849f, 0.0f},   {2.4030f, 1.9018f, 0.0f},
        {1.6514f, 3.0082f, 0.0f},   {0.4315f, 3.5977f, 0.0f},   {-0.9369f, 3.4967f, 0.0f},
        {-2.0855f, 2.7149f, 0.0f},  {-2.6964f, 1.4479f, 0.0f},  {-2.5903f, 0.0280f, 0.0f},
        {-1.7784f, -1.1627f, 0.0f}, {-0.4643f, -1.7950f, 0.0f}, {1.0072f, -1.6839f, 0.0f},
        {2.2399f, -0.8419f, 0.0f},  {-0.0889f, 0.2946f, 0.0f},
    }};

    void RunIMethorInGame() override;
    // Stop is the base's: it ends the routine that lets the bodies go, never a running loop.

    // The spiral on this screen.
    std::vector<sky::Vec3> Spiral() const;

private:
    void BeginControll();
    sky::Routine Xep();

    float TIME = 0.0f;
};
