#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/audio/SFXAudio.h"

class FighterAnimation;
class PlayerControll;
class Shield;

namespace sky {
class ParticleSystem;
}

namespace Game::Core {

class Pow;
class Rocket;

// The player's fighter: the one object the rest of the game addresses. Enemies, bosses and
// seeking shots aim at CurrentPosition. Also banks the fighter's look with its sideways travel
// and flies its entry and victory moves.
class PlayerController : public sky::Behaviour {
public:
    // Entry: a rise to here and back, with a swell of the fighter's size.
    static constexpr sky::Vec3 kParkPosition{0.0f, -4.0f, 0.0f};
    static constexpr sky::Vec3 kEntryTop{0.0f, -1.0f, 0.0f};
    static constexpr float kEntryGlide = 2.5f;
    static constexpr float kEntryReturnDelay = 3.5f;
    static constexpr float kEntryScale = 1.35f;
    static constexpr float kSettledScale = 0.9f;
    static constexpr float kVictoryRise = 15.0f;
    static constexpr float kVictorySeconds = 1.0f;

    sky::Ref<PlayerControll> oldControl;
    sky::Ref<Pow> pow;
    sky::Ref<Shield> shield;
    sky::Ref<Rocket> rocket;
    sky::Ref<sky::ParticleSystem> particlelvUp;
    float tileDistance = 0.85f;
    float timeAutoBack = 0.5f;
    Game::Audio::SFXAudio deadSound;
    float lastPosX = 0.0f;
    float countTime = 0.0f;
    sky::Tween startMove1;
    sky::Tween startMove2;

    // The fighter of the gameplay scene; null when there is none.
    static PlayerController* Instance() { return s_instance.get(); }

    bool IsLive() const;
    sky::GameObject* Fighter() const { return gameObject(); }
    sky::Vec3 CurrentPosition() const;
    FighterAnimation* FighterAnim() const;
    void SetFighterAnim(FighterAnimation* anim);
    Pow* GetPow() const;
    Shield* GetShield() const;

    void Dead();
    void DeactiveFighter();
    void ActiveFighter();
    void LevelUPEffect();
    void StartMove();
    void StopStartMove();
    void VictoryMove();
    void SpawnAtomBoom();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Tilt();

    sky::Ref<FighterAnimation> m_fighterAnim;
    sky::Tween m_scaleUp;
    sky::Tween m_scaleDown;
    static inline sky::Ref<PlayerController> s_instance;
};

}  // namespace Game::Core
