/*
 * Keeps a row of pips in step with the weapon level, its ceiling and the power flag. UpdateState
 * compares the new values with those shown and calls the setters only for what changed, in the
 * order size, style, level. Values are clamped to the row length first.
 */
#include "game/core/BulletShowControl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/collection/RVDebug.h"

namespace Game::Core {

void BulletShowControl::UpdateState(int current, int max, bool pow) {
    // The clamped value is compared, so a ceiling above the row length does not resize the row on
    // every call.
    if (Clamp(max) != currentMax) SetSize(max);
    if (pow != isPow) {
        SetPow(pow);
        // Leaving power mode lights the level of now, which may have changed while the pips
        // showed the power style.
        if (pow) return;
    }
    if (!isPow && Clamp(current) != currentLevel) SetBullet(current);
}

void BulletShowControl::SetSize(int n) {
    n = Clamp(n);
    const int m = currentMax;
    if (m < n) {
        // New pips only: the pips already shown keep what they show.
        for (int i = m; i < n; ++i) {
            if (sky::Image* pip = Node(i)) pip->gameObject()->SetActive(true);
            Paint(i, isPow ? sprSuper : sprOff);
        }
    } else {
        for (int i = n; i < m; ++i) {
            if (sky::Image* pip = Node(i)) pip->gameObject()->SetActive(false);
        }
    }
    currentMax = n;
}

void BulletShowControl::SetBullet(int n) {
    n = Clamp(n);
    const int l = currentLevel;
    // Only the pips between the old and new level are painted: 3 to 5 lights indices 3 and 4, 5 to
    // 3 turns the same two off.
    if (l < n) {
        for (int i = l; i < n; ++i) Paint(i, sprOn);
    } else {
        for (int i = n; i < l; ++i) Paint(i, sprOff);
    }
    currentLevel = n;
}

void BulletShowControl::SetPow(bool p) {
    isPow = p;
    for (int i = 0; i < currentMax; ++i) Paint(i, p ? sprSuper : sprOff);
    if (p) return;
    for (int i = 0; i < currentLevel; ++i) Paint(i, sprOn);
}

int BulletShowControl::Clamp(int n) const {
    const int count = static_cast<int>(nodes.size());
    if (n < 0) return 0;
    if (n <= count) return n;
    // Clamp runs on every refresh, so the flag limits the warning to one per component.
    if (!m_reportedOverflow) {
        m_reportedOverflow = true;
        RVDebug::LogWarning("BulletShowControl: " + std::to_string(n) + " pips asked for, the row has " +
                            std::to_string(count));
    }
    return count;
}

sky::Image* BulletShowControl::Node(int i) const {
    if (i < 0 || i >= static_cast<int>(nodes.size())) return nullptr;
    return nodes[static_cast<size_t>(i)].get();
}

void BulletShowControl::Paint(int i, const std::shared_ptr<sky::Sprite>& sprite) const {
    if (sky::Image* pip = Node(i)) pip->SetSprite(sprite);
}

}  // namespace Game::Core
