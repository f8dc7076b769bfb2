/*
 * Puts the enemy at the origin, flies it to the first point, then hands the same kEntry seconds to
 * the closed lap.
 */
#include "game/waves/MoveOneTimeToEndLess.h"

#include <vector>

#include "engine/core/Transform.h"

void MoveOneTimeToEndLess::OnEnable() {
    sky::Transform* t = Enemy.get();
    if (t == nullptr) return;
    t->SetPosition({});
    Track(sky::Tweens::Move(t, go[0], kEntry));
    LoopPath(t, std::vector<sky::Vec3>(go.begin(), go.end()), kLap, {sky::PathType::CatmullRom, 10, true},
             sky::LoopType::Restart, kEntry);
}
