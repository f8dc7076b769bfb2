#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Done_DestroyByContact1;

// The fighter's shield: a short one after each entry and respawn, a long one from the booster.
// The front the level controller and the HUD call; the fighter's contact side does the work.
class Shield : public sky::Behaviour {
public:
    sky::Ref<Done_DestroyByContact1> doneDestroy;

    void Default();
    void ShortActive();
    void Active();
    bool IsActive() const;

    void Awake() override;
};
