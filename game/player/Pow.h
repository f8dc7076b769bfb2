#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Core {

// The fighter's power wings.
class Pow : public sky::Behaviour {
public:
    void Active();
    void Inito(float time);
};

}  // namespace Game::Core
