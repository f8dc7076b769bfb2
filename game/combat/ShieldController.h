#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/audio/SFXAudio.h"

class Done_DestroyByContact1;

// The shield bubble around the fighter: its own trigger collider (tagged "battu", so enemy
// bullets break on it) still collects pickups for the fighter while the fighter's collider is off.
class ShieldController : public sky::Behaviour {
public:
    sky::Ref<Done_DestroyByContact1> DoneDestroyByContact1;
    Game::Audio::SFXAudio activeSound;

    void Open();
};
