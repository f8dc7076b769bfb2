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
    // `width` world units wide; switched off until `Setup`. Any parent will do, a hidden boss part
    // or a template still being built too; without one the bar stands at the scene root.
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

    // A bar on a part that turns (a ring piece, a half that swings round) stays level, at its
    // offset straight above or below the part, so it always reads left to right.
    void KeepLevel(bool keep);
    bool KeepsLevel() const { return m_keepLevel; }
    void LateUpdate() override;

private:
    void Refresh();
    void Level();

    float currentHP = 0.0f;
    float maxHP = 0.0f;
    bool m_keepLevel = false;
    sky::Vec2 m_offset{0.0f, 0.0f};
};

}  // namespace Game::Core
