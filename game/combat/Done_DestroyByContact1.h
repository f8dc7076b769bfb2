#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/audio/SFXAudio.h"

namespace sky {
class CircleCollider2D;
class Collider2D;
class ParticleSystem;
}  // namespace sky

class ShieldController;

// The fighter's own contact side: collects the pickups that touch it (or its shield) and runs
// the shield's countdown, blink and end. Enemy bodies and bullets kill the fighter from their side.
class Done_DestroyByContact1 : public sky::Behaviour {
public:
    static constexpr float kShortShield = 5.0f;
    static constexpr float kBoosterShield = 20.0f;
    static constexpr float kBlinkFrom = 2.0f;
    static constexpr int kBlinks = 10;
    static constexpr float kBlinkStep = 0.1f;

    sky::Ref<ShieldController> shieldController;
    sky::Ref<sky::GameObject> Shield20s;
    sky::Ref<sky::ParticleSystem> shieldParticle;
    sky::Ref<sky::CircleCollider2D> fighterCollider;
    std::array<Game::Audio::SFXAudio, 3> coinCollectSounds;
    bool ishied = false;
    float countDownShield = 0.0f;

    void CheckVaCham(sky::Collider2D* target);
    void ActiveBooster();
    void ShortActive();
    void DefaultImmotal();
    void NhapNhayShied();
    // Whether the shield bubble is up.
    bool IsShielded() const;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;

private:
    void Raise(float seconds);
    void bat();
    sky::Routine RunWingLost();
};
