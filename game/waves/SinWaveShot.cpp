/*
 * Moves a point straight ahead and shows the object beside it, offset by a sine.
 */
#include "game/waves/SinWaveShot.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SinWaveShot::Start() {
    rd = sky::Random::Range(0, 3);
    pos = transform()->position();
    axis = transform()->right();
}

void SinWaveShot::Update() {
    pos += transform()->up() * (MoveSpeed * sky::Time::deltaTime());
    const float phase = static_cast<float>(sky::Time::time()) * frequency + static_cast<float>(rd);
    // The offset is never added into pos, so the weave cannot build up drift.
    transform()->SetPosition(pos + axis * (magnitude * std::sin(phase)));
}
