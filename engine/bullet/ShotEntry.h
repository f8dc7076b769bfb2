#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/bullet/Shot.h"
#include "engine/core/Object.h"

namespace sky {

// One step of a shot controller's list: the shot to fire and the scaled seconds to wait after it
// began before the next entry fires. An entry may carry its own sound; otherwise the controller's
// shot sound plays.
struct ShotEntry {
    Ref<Shot> shot;
    float afterDelay = 0.1f;
    Ref<AudioSource> sound;
};

}  // namespace sky
