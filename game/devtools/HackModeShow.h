#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
}

namespace Game::Hack {

// Shows an object only in hack mode; in hack mode a button on it is clicked once.
class HackModeShow : public sky::Behaviour {
public:
    sky::Ref<sky::GameObject> obj;

    void OnEnable() override;
};

}  // namespace Game::Hack
