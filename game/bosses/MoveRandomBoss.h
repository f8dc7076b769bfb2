#pragma once

#include "engine/core/Behaviour.h"

// Wanders a boss about: every `EachTurnMove` seconds it moves to a random point of its box (x
// widened and y narrowed on screens wider than 9:16), the first move three seconds later still.
class MoveRandomBoss : public sky::Behaviour {
public:
    static constexpr float kFirstMoveLate = 3.0f;

    float isMove = 0.0f;
    float EachTurnMove = 2.0f;
    float RandomXmin = -1.5f;
    float RandomXmax = 1.5f;
    float RandomYMin = 2.2f;
    float RandomYMax = 3.4f;
    float TimeMove = 1.0f;

    void OnEnable() override;
    void Update() override;
};
