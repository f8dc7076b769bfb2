/*
 * Waits once, then gives each child two endless yoyo tweens, one for each axis.
 */
#include "game/waves/Ripple.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

void Ripple::OnEnable() { StartRoutine("Run", Run()); }

sky::Routine Ripple::Run() {
    co_await sky::WaitSeconds(wait);
    for (size_t g = 0; g < group.size() && g < kMaxGroups; ++g) {
        const std::vector<sky::Transform*> children = ChildrenOf(group[g].get(), kMaxChildren);
        const float k = static_cast<float>(children.size());
        for (size_t l = 0; l < children.size(); ++l) {
            sky::Transform* t = children[l];
            // Spreads the starts over one timerun: four children and 1 second give 0, 0.25, 0.5
            // and 0.75. An empty group never reaches this division.
            const float delay = timerun / k * static_cast<float>(l);
            const sky::Vec3 p = t->position();
            Track(sky::Tweens::MoveY(t, p.y - kDrop, timerun)
                      .SetEase(sky::Ease::OutQuad)
                      .SetDelay(delay)
                      .SetLoops(-1, sky::LoopType::Yoyo));
            // Shares ease, length and delay with the y tween, so the child moves along a slanted
            // line.
            Track(sky::Tweens::MoveX(t, p.x + kShift, timerun)
                      .SetEase(sky::Ease::OutQuad)
                      .SetDelay(delay)
                      .SetLoops(-1, sky::LoopType::Yoyo));
        }
    }
}
