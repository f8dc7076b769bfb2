#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class LineRenderer;
}

// An elliptical ring drawn by the line renderer beside it (a boss part's thunder ring): the
// points go once round the ellipse from 20 degrees and close on the first, and the texture runs
// along the ring while it shows.
class Circle_Player_Collider : public sky::Behaviour {
public:
    static constexpr float kStartDegrees = 20.0f;
    static constexpr float kScrollPerSecond = -7.2f;
    static constexpr float kTilingPerSecond = 0.002f;

    int segments = 36;
    float xradius = 1.0f;
    float yradius = 1.0f;
    int layerID = 0;
    float distance = 1.0f;
    sky::Ref<sky::LineRenderer> line;
    bool isRun = false;

    // Builds the ring on the line renderer and shows it.
    void Enable();

    void OnEnable() override;
    void Update() override;
};
