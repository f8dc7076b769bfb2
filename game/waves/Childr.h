#pragma once

#include "engine/core/Behaviour.h"

// A piece of a falling border that moves on its own: 1 spins, 2 slides from side to side, 3 slides
// and spins fast, 4 bobs up and down; any other mode holds still.
class Childr : public sky::Behaviour {
public:
    static constexpr float kSlideReach = 2.0f;
    static constexpr float kSlideSpin = 50.0f;
    static constexpr float kBob = 2.0f;

    float z = 0.0f;
    float speedRotate = 0.0f;
    int typeOfMove = 0;

    void TurnOnRotate(int typeOfMove, float speedRotate);

    void Update() override;
    void OnDisable() override;
};
