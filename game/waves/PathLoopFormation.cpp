/*
 * Sets each living body at a start point and gives it an endless linear path tween, delayed by its
 * place in the list.
 */
#include "game/waves/PathLoopFormation.h"

#include "engine/tween/Ease.h"
#include "game/combat/Done_DestroyByContact.h"

void PathLoopFormation::SetTime(float /*timeRun*/, int /*typeElectric*/, int /*typeOptionc*/) {}

sky::Tween PathLoopFormation::Loop(const BodyRef& body, const Lap& lap, float delay) {
    Done_DestroyByContact* b = body.get();
    if (b == nullptr || lap.path.empty()) return {};
    return sky::Tweens::Path(b->transform(), lap.path, lap.seconds, lap.options)
        .SetEase(sky::Ease::Linear)
        .SetDelay(delay)
        .SetLoops(-1, lap.loops);
}

void PathLoopFormation::Stream(const Bodies& bodies, sky::Vec3 start, const Lap& lap, float stagger,
                               float firstDelay) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        const BodyRef& body = bodies[i];
        // A missing body keeps its time slot: with a stagger of 0.5 and body 1 gone, body 2 still
        // starts 1 second after body 0.
        if (body.get() == nullptr) continue;
        Show(body);
        Place(body, start);
        Loop(body, lap, firstDelay + stagger * static_cast<float>(i));
    }
}
