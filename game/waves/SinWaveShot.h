#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// A shot that flies straight ahead and weaves from side to side on a sine.
class SinWaveShot : public sky::Behaviour {
public:
    float magnitude = 15.0f;
    float MoveSpeed = 5.0f;
    float frequency = 10.0f;

    void Start() override;
    void Update() override;

private:
    int rd = 0;
    sky::Vec3 pos{};
    sky::Vec3 axis{};
};
