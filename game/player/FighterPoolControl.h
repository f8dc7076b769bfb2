#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace sky {
class Template;
class Transform;
}  // namespace sky

class FighterAnimation;
class MainShoot;

// The seven fighter bodies under the player object, made the first time each is flown and then
// only hidden and shown; passes the level controller's weapon orders to the one on show.
class FighterPoolControl : public sky::Behaviour {
public:
    static constexpr int kFighterCount = 7;
    // Fighter 7 is drawn a size larger than the rest.
    static constexpr int kLargeFighter = 6;
    static constexpr float kLargeFighterScale = 1.2f;

    float defaultScale = 1.0f;
    sky::Ref<sky::Transform> spawnParent;
    std::array<sky::Template*, kFighterCount> fighterTemplates{};
    std::array<sky::Ref<FighterAnimation>, kFighterCount> fighterAnimations;
    std::array<sky::Ref<MainShoot>, kFighterCount> fighterFires;
    std::array<sky::Ref<sky::Transform>, kFighterCount> fighters;
    // Bullet templates pooled when the level starts, with how many copies each.
    std::vector<std::pair<sky::Template*, int>> startupBullets;

    void SetFighter(int id);
    void SetBullet(int id, int level);
    void SetPow(int id);
    void TurnOff();

    // The weapon of fighter id once it exists (null before, or for a bad id).
    MainShoot* Weapon(int id) const;
    sky::Transform* FighterBody(int id) const;
    // The fighter on show: -1 before any.
    int Current() const { return m_current; }

    void Awake() override;
    void Start() override;

private:
    static int Checked(int id);
    void CreateFighter(int id);

    int m_current = -1;
};
