#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"

namespace sky {
class Template;
}

class AtomBoom;

namespace Game::Core {

// The bomb booster: launches one bomb from below the screen towards its centre.
class Rocket : public sky::Behaviour {
public:
    static constexpr sky::Vec3 kLaunchPoint{-0.5f, -7.0f, 0.0f};
    static constexpr float kBlastAfter = 2.0f;
    static constexpr float kBlastSoundSeconds = 3.5f;

    sky::Template* atomBoomTemplate = nullptr;
    Game::Audio::SFXAudio flySound;
    Game::Audio::SFXAudio exploreSound;
    sky::UseRef<AtomBoom> atomBoomInstance;

    void SpawnAtomBoom();

private:
    sky::Routine IE_Destroy();
};

}  // namespace Game::Core
