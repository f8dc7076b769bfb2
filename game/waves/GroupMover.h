#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace sky {
class Transform;
}

// The frame of the small movers that set a group of pieces going on their own, without the wave
// runner. Every tween a mover starts is bound to the piece it moves, so recycling or destroying the
// piece ends it; a mover that is disabled or destroyed ends the loops it started as well.
class GroupMover : public sky::Behaviour {
public:
    void OnDisable() override;
    void OnDestroy() override;

    // Tweens this mover started that are still alive.
    int LiveTweens() const;

protected:
    sky::Tween Track(sky::Tween tween);
    void EndTweens();

    // The first `max` children of `parent`, in child order (none for a missing parent).
    static std::vector<sky::Transform*> ChildrenOf(const sky::Transform* parent, size_t max);
    // An endless path from where the piece is, `seconds` per lap, linear.
    sky::Tween LoopPath(sky::Transform* piece, std::vector<sky::Vec3> points, float seconds, sky::PathOptions options,
                        sky::LoopType loops, float delay = 0.0f);

private:
    std::vector<sky::Tween> m_tweens;
};
