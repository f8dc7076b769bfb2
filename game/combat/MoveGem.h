#pragma once

#include "engine/core/Behaviour.h"

namespace sky {
class Collider2D;
}

// The flying gem of the gem shower: placed above the middle of the screen, it homes in on the
// fighter and vanishes when it reaches it (or its shield). It is only a show: it credits nothing.
class MoveGem : public sky::Behaviour {
public:
    static constexpr float kStartX = 0.0f;
    static constexpr float kStartY = 2.0f;

    bool isRun = false;
    // World units per second.
    float speed = 1.0f;
    // The distance allowed this frame (speed x frame time).
    float step = 0.0f;

    // Places the gem at its start and sends it toward the fighter.
    void Run();

    void Update() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;
};
