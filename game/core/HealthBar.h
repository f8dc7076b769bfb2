#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sky {
class Image;
class Transform;
}  // namespace sky

namespace Game::Core {

// The health bar an enemy body carries (bosses and the parts of the splitting bosses): a frame
// with a fill that shows the health left.
class HealthBar : public sky::Behaviour {
public:
    HealthBar() { m_receivesUpdates = false; }

    // The width in world units of the bar `Create` builds when none is given.
    static constexpr float kDefaultWidth = 2.4f;

    // Builds a bar in the world under `parent` (an enemy body), centred at `offset` from it,
    // `width` world units wide; switched off until `Setup`.
    static HealthBar* Create(sky::Transform* parent, sky::Vec2 offset, float width = kDefaultWidth);

    sky::Ref<sky::Image> imgHP;

    float CurrentHP() const { return currentHP; }
    float MaxHP() const { return maxHP; }

    // Switches the bar on, full for `maxHP`.
    void Setup(float maxHP);
    void UpdateHeath(float newHP);
    void Disable();
    bool IsLowHP() const;
    // The part of the bar filled, 0 to 1.
    float Fill() const;

private:
    void Refresh();

    float currentHP = 0.0f;
    float maxHP = 0.0f;
};

}  // namespace Game::Core
