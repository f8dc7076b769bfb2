/*
 * Counts frame time and, past fireRate, starts a jump tween on each child of the group.
 */
#include "game/waves/Move_Indifferent.h"

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Move_Indifferent::Update() {
    CountDown2 += sky::Time::deltaTime();
    if (CountDown2 <= fireRate) return;
    CountDown2 = 0.0f;
    for (sky::Transform* t : ChildrenOf(Group.get(), SIZE_MAX)) {
        const sky::Vec3 to{sky::Random::Range(-3.0f, 3.0f), sky::Random::Range(-5.0f, 5.0f), 0.0f};
        // A hop lasts 2 seconds, the default fireRate, so a shorter fireRate overlaps hops.
        Track(sky::Tweens::Jump(t, to, sky::Random::Range(1.0f, 2.0f), 1, kHop));
    }
}
