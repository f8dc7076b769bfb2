#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sky {
class Template;
}

// The bomb: it glides to the centre of the screen and hurts every enemy body around that point.
class AtomBoom : public sky::Behaviour {
public:
    static constexpr float kRadius = 5.0f;
    static constexpr float kGlideSeconds = 2.0f;
    static constexpr float kBlastScale = 3.0f;

    sky::Template* hieuungvacham = nullptr;
    int colliderMask = 0;
    int dandich = 0;
    int PatternBullet = 0;
    float damemage = 250.0f;
    float sucmanh = 0.3f;
    float thoigian = 1.0f;

    void OnEnable() override;
    void Overlapthis();
};
