#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// The frame-time overlay: a smoothed frame time and its rate in the top-left corner.
class QZ_FPS : public sky::Behaviour {
public:
    // The smoothed scaled frame time, 0 at start.
    float deltaTime = 0.0f;

    void Update() override;
    void OnGUI() override;
    // What the overlay reads now: "16.7 ms (60 fps)".
    std::string Text() const;
};
