/*
 * Lines the children up after a wait, then starts two endless yoyo tweens on each, delayed by its
 * index.
 */
#include "game/waves/Ripple1.h"

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

void Ripple1::OnEnable() { StartRoutine("Run", Run()); }

sky::Routine Ripple1::Run() {
    co_await sky::WaitSeconds(wait);
    const std::vector<sky::Transform*> children = ChildrenOf(parent.get(), SIZE_MAX);
    const int n = static_cast<int>(children.size());
    const float row = static_cast<float>(y);
    for (int i = 0; i < n; ++i) {
        sky::Transform* t = children[static_cast<size_t>(i)];
        // n / 2 is integer division: five children span x -1.6 to 1.6, four span -1.6 to 0.8. Each
        // child keeps its own z.
        const sky::Vec3 p{static_cast<float>(i - n / 2) * kSpacing, row, t->position().z};
        t->SetPosition(p);
        const float delay = timerun / static_cast<float>(n) * static_cast<float>(i);
        // Both tweens aim from p, the cell just set, and not from where the child stood before.
        Track(sky::Tweens::MoveY(t, p.y + kLift, timerun)
                  .SetEase(sky::Ease::OutQuad)
                  .SetDelay(delay)
                  .SetLoops(-1, sky::LoopType::Yoyo));
        Track(sky::Tweens::MoveX(t, p.x + kShift, timerun)
                  .SetEase(sky::Ease::OutQuad)
                  .SetDelay(delay)
                  .SetLoops(-1, sky::LoopType::Yoyo));
    }
}
