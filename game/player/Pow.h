#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/audio/SFXAudio.h"

namespace sky {
class SkeletonAnimation;
}

namespace Game::Core {

// The fighter's power wings: open while power mode lasts, flickering through its last 2 s.
class Pow : public sky::Behaviour {
public:
    static constexpr float kEndWarning = 2.0f;
    // The flicker of wings drawn as a plain sprite.
    static constexpr float kBlinkSeconds = 0.1f;

    sky::Ref<sky::GameObject> wingAnimation;
    std::string animStart = "open";
    std::string animEnd = "closing";
    Game::Audio::SFXAudio activeSound;
    float timeLeft = 0.0f;
    bool isPlayEndAnimation = false;

    void Active();
    void Inito(float time);
    void Deactive();
    bool WingsShown() const { return wingAnimation && wingAnimation->activeSelf(); }

    void Update() override;

private:
    void Loop(const std::string& name);
    sky::Routine Blink();
};

}  // namespace Game::Core
