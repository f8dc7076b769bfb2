/*
 * Adds up frame time in isMove and, once that passes EachTurnMove, tweens the boss to a random
 * point at z 0.
 */
#include "game/bosses/MoveRandomBoss.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/collection/SupportFunction.h"

// With the default turn of 2 seconds, counting from -3 puts the first move about 5 seconds in.
void MoveRandomBoss::OnEnable() { isMove = -kFirstMoveLate; }

void MoveRandomBoss::Update() {
    isMove += sky::Time::deltaTime();
    if (isMove <= EachTurnMove) return;
    isMove = 0.0f;
    const float aspect = SupportFunction::FixedScreenAspect();
    const float x = sky::Random::Range(RandomXmin, RandomXmax) * aspect;
    const float y = sky::Random::Range(RandomYMin, RandomYMax) / aspect;
    sky::Tweens::Move(transform(), {x, y, 0.0f}, TimeMove);
}
