#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/audio/SFXAudio.h"

namespace sky {
class SpriteRenderer;
class Transform;
}  // namespace sky

#include "game/combat/Done_DestroyByContact.h"

// The lightning beam of fighter 5: cast straight up from the fighter, it stops at the first enemy
// body and wears it down by the time it stays on it.
class LightningDame : public sky::Behaviour {
public:
    static constexpr float kReach = 10.0f;
    static constexpr float kTopWhenFree = 10.25f;
    static constexpr float kAboveHit = 0.25f;

    sky::Ref<sky::GameObject> Player;
    float lightdame = 0.0f;  // damage per second on the body under the beam
    sky::Ref<sky::GameObject> Light;
    int colliderMask = 0;
    sky::Ref<sky::Transform> top;
    bool isHasSkin = false;
    Game::Audio::SFXAudio shootAudio;
    bool vacham = false;
    sky::UseRef<Done_DestroyByContact> Enemy;
    float TimeShowEffect = 0.0f;
    float resetLightDame = 0.05f;  // one tick of damage per this much beam time

    void Open();
    void Close();
    bool IsOpen() const { return gameObject()->activeSelf(); }

    void Start() override;
    void Update() override;
};

// Stretches the beam's drawing from the fighter to the beam's tip, and makes it crackle.
class SetSizeBulletFighterLighning : public sky::Behaviour {
public:
    // The beam art runs along its width; it is turned to point up.
    static constexpr float kArtLength = 1.28f;
    static constexpr float kArtWidth = 0.32f;
    static constexpr float kCrackleSeconds = 0.05f;
    static constexpr float kBallAbove = 0.5f;

    sky::Ref<sky::Transform> top;
    sky::Ref<sky::Transform> origin;
    bool isTest = false;
    sky::Ref<sky::SpriteRenderer> mysprite;
    sky::Ref<sky::Transform> ball;  // the glow at the beam's foot
    float width = 0.1f;
    float hesotran = 0.0f;  // the drawn length

    void Start() override;
    void LateUpdate() override;

private:
    float m_crackle = 0.0f;
};
