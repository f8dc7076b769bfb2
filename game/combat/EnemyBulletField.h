#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Game::Core {
class PlayerController;
}

// The contact rule of the bullet-pattern library's bullets (homing, multi-way and death-ring
// shots): the fighter's hit circle and its shield bubble are the library's targets; a bullet on
// the fighter kills it (and flies on), a bullet on the shield bubble is removed.
class EnemyBulletField : public sky::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Register(Game::Core::PlayerController& player);
    void Unregister();

    sky::Ref<Game::Core::PlayerController> m_player;
    std::vector<int> m_targets;
};
