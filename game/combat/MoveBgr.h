#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class Transform;
}

// The looping background mover: slides its object from the start marker to the end marker at a
// steady speed, then jumps back and slides again. Two tiles one screen apart make an endless
// scroll.
class MoveBgr : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> startMarker;
    sky::Ref<sky::Transform> endMarker;
    float speed = 1.0f;
    double startTime = 0.0;
    float journeyLength = 0.0f;
    // Times the mover came back to the start.
    int Laps() const { return m_laps; }

    void Start() override;
    void Update() override;

private:
    int m_laps = 0;
};
