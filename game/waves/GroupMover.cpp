/*
 * Remembers the tweens a mover starts so that they can be ended together. LoopPath builds an
 * endless tween and passes it through Track; disabling and destroying both go to EndTweens, which
 * leaves the list empty for a second call.
 */
#include "game/waves/GroupMover.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace {
constexpr size_t kPruneAt = 128;
}

void GroupMover::OnDisable() { EndTweens(); }

void GroupMover::OnDestroy() { EndTweens(); }

int GroupMover::LiveTweens() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const sky::Tween& t) { return t.IsActive(); }));
}

sky::Tween GroupMover::Track(sky::Tween tween) {
    // Finished tweens stay listed until there are 128 entries, then are swept out before the new
    // one is added. If all are still alive, the list just grows.
    if (m_tweens.size() >= kPruneAt) std::erase_if(m_tweens, [](const sky::Tween& t) { return !t.IsActive(); });
    m_tweens.push_back(tween);
    return tween;
}

void GroupMover::EndTweens() {
    // The list is emptied before the first kill, so a callback that tracks a new tween cannot
    // disturb this loop.
    const std::vector<sky::Tween> tweens = std::move(m_tweens);
    m_tweens.clear();
    for (const sky::Tween& t : tweens) t.Kill();
}

std::vector<sky::Transform*> GroupMover::ChildrenOf(const sky::Transform* parent, size_t max) {
    if (parent == nullptr) return {};
    std::vector<sky::Transform*> children = parent->Children();
    if (children.size() > max) children.resize(max);
    return children;
}

sky::Tween GroupMover::LoopPath(sky::Transform* piece, std::vector<sky::Vec3> points, float seconds,
                                sky::PathOptions options, sky::LoopType loops, float delay) {
    if (piece == nullptr || points.empty()) return {};
    return Track(sky::Tweens::Path(piece, std::move(points), seconds, options)
                     .SetEase(sky::Ease::Linear)
                     .SetDelay(delay)
                     .SetLoops(-1, loops));
}
