#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/waves/LV1_W1_ALL.h"

// The frame of the formations whose bodies loop along a path until they are shot down. They take
// none of the wave record's idle settings and never start the idle movement: a loop ends only with
// its body.
class PathLoopFormation : public LV1_W1_ALL {
public:
    void SetTime(float timeRun, int typeElectric, int typeOptionc) override;

    // One lap of a loop: every point on this screen already.
    struct Lap {
        std::vector<sky::Vec3> path;
        float seconds = 0.0f;
        sky::PathOptions options = CatmullRom();
        sky::LoopType loops = sky::LoopType::Restart;
    };

protected:
    // The body's endless loop, starting `delay` seconds from now from wherever the body is then,
    // linear. The tween is bound to the body's object: stopping or recycling the body ends it, so it
    // never follows the body into the pool. Null for a body that is gone.
    static sky::Tween Loop(const BodyRef& body, const Lap& lap, float delay);
    // Each body is shown, placed at `start` and looped, body i `stagger` * i seconds after
    // `firstDelay`.
    static void Stream(const Bodies& bodies, sky::Vec3 start, const Lap& lap, float stagger, float firstDelay = 0.0f);
};
